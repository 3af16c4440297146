#include "app/Subsystems.h"
#include "core/AppStartup.h"
#include "core/COrdersApp.h"

#include <gtest/gtest.h>

#include <QStringList>

// The program's own registration leaves no hook and no template factory empty, so its start-up never
// reports a part missing.
TEST(Subsystems, TheProgramsRegistrationFillsEveryHookAndEveryTemplateFactory) {
    RegisterSubsystems();
    COrdersApp app;
    app.Forms().CreateDocTemplates();
    EXPECT_EQ(app.Forms().DocTemplates().size(), 9u);
    EXPECT_EQ(AppStartup::MissingParts(app), QStringList());
}
