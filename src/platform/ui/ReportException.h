// Failures that reach the event loop are shown to the user with their description, never passed to Qt.
#pragma once

#include <exception>
#include <functional>

void ReportException(const std::exception &error);
// Runs work; an exception leaving it is reported and the result is false.
bool RunReportingExceptions(const std::function<void()> &work);
