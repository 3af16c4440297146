/*
 * Runs a race between separate processes that talk over pipes. The test's side starts this same
 * executable with a filter for one user test, writes a command line to a child and waits for its
 * answer. The child's side opens the form, says "open", then answers commands until its input
 * closes. Each command should get one answer, since Hear takes them strictly in order.
 */
#include "RaceUsers.h"

#include "ScriptedUiHost.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <iostream>
#include <span>

namespace {

constexpr int kUserWaitMs = 15000;
constexpr char kFormWidth[] = "ZARVO_RACE_FORM_WIDTH";

} // namespace

// The flush matters: output to a pipe is buffered, and the test would wait for a line still held
// in the child.
void SayToRaceTest(const std::string &line) {
    std::cout << "race: " << line << std::endl;
}

RaceTestFixture::~RaceTestFixture() {
    StopUsers();
}

void RaceTestFixture::StartUsers(const QString &userTest, const char *databaseVariable, RaceUserStart start) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(databaseVariable), m_app->Session().DbPath());
    if (start.formWidth > 0)
        environment.insert(QLatin1String(kFormWidth), QString::number(start.formWidth));
    const std::span<QProcess> users(m_users, size_t(start.count));
    for (QProcess &user : users) {
        user.setProcessEnvironment(environment);
        // Only the error channel is passed through to the console; standard output stays with the
        // test, which reads the answers from it.
        user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        user.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + userTest});
        ASSERT_TRUE(user.waitForStarted());
    }
    // Heard only after all are started, so the users open the database side by side.
    for (QProcess &user : users)
        ASSERT_EQ(Hear(user), "open");
}

bool RaceTestFixture::StopUsers() {
    bool clean = true;
    for (QProcess &user : m_users) {
        if (user.state() == QProcess::NotRunning)
            continue;
        // End of input ends the loop in Serve, which lets the user's test finish and its process
        // exit.
        user.closeWriteChannel();
        // The earlier result stands last in the condition so that this user is still waited for
        // after another has failed.
        clean = user.waitForFinished(kUserWaitMs) && user.exitStatus() == QProcess::NormalExit &&
                user.exitCode() == 0 && clean;
    }
    return clean;
}

void RaceTestFixture::Tell(QProcess &user, const QString &line) {
    user.write((line + QLatin1Char('\n')).toUtf8());
    user.waitForBytesWritten();
}

// The time limit applies to each wait for data, not to the whole call. "race: saved" comes back as
// "saved", the prefix being six characters long.
QString RaceTestFixture::Hear(QProcess &user) {
    for (;;) {
        while (!user.canReadLine())
            if (!user.waitForReadyRead(kUserWaitMs))
                return QStringLiteral("(no answer)");
        const QString line = QString::fromUtf8(user.readLine()).trimmed();
        if (line.startsWith(QLatin1String("race: ")))
            return line.mid(6);
    }
}

bool RaceUserFixture::Serve(const char *databaseVariable,
                            const std::function<void(COrdDetailsView &, const std::string &)> &answer) {
    const QByteArray path = qgetenv(databaseVariable);
    if (path.isEmpty())
        return false;
    OpenDatabase(QString::fromLocal8Bit(path));
    const int width = qEnvironmentVariableIntValue(kFormWidth);
    COrdDetailsView *view = width > 0 ? OpenOrderDetails(width) : OpenOrderDetails();
    EXPECT_NE(view, nullptr);
    if (!view)
        return true;
    SayToRaceTest("open");
    for (std::string command; std::getline(std::cin, command);)
        answer(*view, command);
    return true;
}

bool RaceUserFixture::MoveToRaceLine(OrderView &view) {
    return MoveToRecord(view, {{0, "2"}, {8, "5"}});
}

QString RaceUserFixture::LastBox() {
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    return boxes.empty() ? QString() : boxes.back().text.simplified();
}

// In "edit 12" the space is at 4, so the text from 5 on, "12", is typed in.
void RaceUserFixture::EditRaceLine(COrdDetailsView &view, const std::string &command) {
    EditRaceField(view, kQuantityColumn, QString::fromStdString(command.substr(command.find(' ') + 1)));
}

void RaceUserFixture::EditRaceField(COrdDetailsView &view, int field, const QString &text) {
    if (!MoveToRaceLine(view))
        return SayToRaceTest("no line");
    view.OnEditRec();
    view.Grid()->SetFieldTextAndCommit(text, field);
    SayToRaceTest("ready");
}

void RaceUserFixture::SaveOrRefuse(COrdDetailsView &view) {
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    host.Reset();
    host.AnswerBox(IDOK);
    if (Save(view)) {
        host.Reset();
        return SayToRaceTest("saved");
    }
    // The box's text is taken before the host is reset, and kept to one line because Hear reads a
    // single line.
    const QString text = LastBox();
    host.Reset();
    view.SetEndEditAnswer(1);
    view.OnCancelEdits();
    SayToRaceTest("refused " + text.toStdString());
}
