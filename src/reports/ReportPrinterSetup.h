// The printer every report prints on: chosen with Print Setup and the print dialog, kept by the
// application object (which must exist) for the run.
#pragma once

class QPrinter;
class QWidget;

QPrinter &ReportPrinterDevice();
// The Print Setup command: paper and orientation of the report printer.
void OnFilePrintSetup(QWidget *parent);
