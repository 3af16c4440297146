// The UI host of the order-forms benchmark: nothing it measures shows a box or a dialog, so any that
// shows is a fault of the run. It is printed and the benchmark ends at once, instead of waiting for an
// answer nobody gives.
#pragma once

#include "AutoAnswerHost.h"

class StrictHost : public AutoAnswerHost {
public:
    int messageBox(const MessageBoxRequest &request) override;
    int runModal(QDialog &dialog) override;
};
