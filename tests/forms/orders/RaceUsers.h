// Two users of one database, each in a program of its own: child processes of this suite that run one
// user test on the database the environment names, driven by one line each on their input and
// answering with lines that start "race: ".
#pragma once

#include "OrderFormFixture.h"

#include <QProcess>

#include <functional>
#include <string>

// A user's answer to the test.
void SayToRaceTest(const std::string &line);

// How many users a race starts (both by default) and the width of their forms (0: the fixture's own).
struct RaceUserStart {
    int count = 2;
    int formWidth = 0;
};

// The test's side: starts the users, tells them what to do and hears what they did.
class RaceTestFixture : public OrderFormFixture {
protected:
    ~RaceTestFixture() override;
    // The users on this suite's user test, given the database through the environment variable; each
    // has said "open" when it returns.
    void StartUsers(const QString &userTest, const char *databaseVariable, RaceUserStart start = {});
    // True when every user ended as it should, its own checks passed.
    bool StopUsers();
    static void Tell(QProcess &user, const QString &line);
    // The user's next answer; gtest's own lines on its output are passed over.
    static QString Hear(QProcess &user);

    QProcess m_users[2];
};

// The user's side, over the Order Details form on the test's database.
class RaceUserFixture : public OrderFormFixture {
protected:
    static constexpr int kQuantityColumn = 6;
    // Opens the form on the database the variable names and answers each line read until the input
    // ends; false when this is not a user process.
    bool Serve(const char *databaseVariable,
               const std::function<void(COrdDetailsView &, const std::string &)> &answer);
    // The sample's line of order 2 for product 5.
    static bool MoveToRaceLine(OrderView &view);
    // The text of the last box shown, on one line; empty when none.
    static QString LastBox();
    // Edits the race line's quantity to what the command "edit <quantity>" names: "ready", or "no line".
    static void EditRaceLine(COrdDetailsView &view, const std::string &command);
    // The same for any field: the text goes into it as typed.
    static void EditRaceField(COrdDetailsView &view, int field, const QString &text);
    // Saves the line being edited: "saved", or the edit cancelled and "refused" with the box's text.
    static void SaveOrRefuse(COrdDetailsView &view);
};
