// The desktop host's font dialog as it is shown: a stored face the system draws in a stand-in opens on
// that stand-in, and OK without a change gives back the stored font unchanged.
#include "platform/ui/DesktopUiHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>

#include <functional>

namespace {

// The precision and quality fields get fixed non-default values on purpose: a QFont has no place
// for them as they stand, so a result rebuilt from the dialog's font alone would lose them.
LOGFONT Stored(const char *face, int height, int weight, int pitchAndFamily) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = static_cast<unsigned char>(pitchAndFamily);
    lf.lfFaceName = QString::fromLatin1(face);
    return lf;
}

// Runs the host's dialog over initial; user gets the dialog as shown and ends it.
std::optional<LOGFONT> RunFontDialog(const LOGFONT &initial, const std::function<void(QFontDialog &)> &user) {
    // Set only once the callback has found the dialog. The ASSERT_TRUE in the lambda leaves just
    // the lambda, so this flag tells the outer function whether user ever ran.
    bool seen = false;
    // Queued before the host is asked, because fontDialog does not return until the dialog ends.
    // The timer fires in the dialog's own event loop, when the dialog is the active modal widget,
    // and user must accept or reject it there or the call would never come back.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        user(*dialog);
    });
    DesktopUiHost host;
    const std::optional<LOGFONT> chosen = host.fontDialog(nullptr, initial);
    EXPECT_TRUE(seen);
    return chosen;
}

} // namespace

TEST(DesktopFontDialog, OpensOnTheFaceTheFontIsDrawnInAndOkWithoutAChangeKeepsIt) {
    struct Case {
        LOGFONT stored;
        const char *drawn;
        const char *style;
        double points;
    };
    // The points follow from the heights at 96 dpi, points = height * 72 / 96: 8 pixels give 6
    // points, 11 give 8.25. The drawn names need a system that has these fonts and substitutes
    // them this way.
    const Case cases[] = {
        {Stored("Lucida Console", -8, FW_NORMAL, 0x31), "DejaVu Sans Mono", "Book", 6},
        {Stored("Arial", -11, FW_BOLD, 0x22), "Liberation Sans", "Bold", 8.25},
        {Stored("Courier New", -11, FW_NORMAL, 0x31), "Liberation Mono", "Regular", 8.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.lfFaceName.toStdString());
        QFont shown;
        const std::optional<LOGFONT> chosen = RunFontDialog(c.stored, [&](QFontDialog &dialog) {
            // Read before accept, so this is the font the dialog opened on.
            shown = dialog.currentFont();
            dialog.accept();
        });
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.drawn));
        EXPECT_EQ(QFontDatabase::styleString(shown), QString::fromLatin1(c.style));
        EXPECT_NEAR(shown.pointSizeF(), c.points, 0.5);
        EXPECT_EQ(shown.bold(), c.stored.lfWeight == FW_BOLD);
        EXPECT_FALSE(shown.italic());
        ASSERT_TRUE(chosen);
        // The result is held against the stored font, not the shown one: Lucida Console comes back
        // although the dialog stood on DejaVu Sans Mono.
        EXPECT_EQ(*chosen, c.stored);
    }
}

TEST(DesktopFontDialog, GivesWhatTheUserChoseAndKeepsTheStoredFaceForItsOwnStandIn) {
    const LOGFONT stored = Stored("Lucida Console", -8, FW_NORMAL, 0x31);
    struct Case {
        const char *family;
        double points;
        const char *face;
        int height;
    };
    // DejaVu Sans Mono is what Lucida Console is drawn in, so choosing it at a new size keeps the
    // stored name and changes only the height: 9 points * 96 / 72 = 12, stored as -12. Liberation
    // Serif is a different face, so its own name is stored, and 6 points give -8 again.
    const Case cases[] = {
        {"DejaVu Sans Mono", 9, "Lucida Console", -12},
        {"Liberation Serif", 6, "Liberation Serif", -8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        const std::optional<LOGFONT> chosen = RunFontDialog(stored, [&](QFontDialog &dialog) {
            QFont font(QString::fromLatin1(c.family));
            font.setPointSizeF(c.points);
            dialog.setCurrentFont(font);
            dialog.accept();
        });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->lfFaceName, QString::fromLatin1(c.face));
        EXPECT_EQ(chosen->lfHeight, c.height);
        EXPECT_EQ(chosen->lfQuality, stored.lfQuality) << "what a font does not carry stays";
    }
    // A cancelled dialog gives an empty optional, not the initial font.
    EXPECT_FALSE(RunFontDialog(stored, [](QFontDialog &dialog) { dialog.reject(); }));
}
