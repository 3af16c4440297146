// What a grid owner's part of a save throws when it refuses the save: the save is undone and the edit
// stays pending. The owner's notice, which says why, is shown once the save's transaction has ended, so
// that no other user's write waits while the user reads it; the grid has no message of its own but on
// closing, where the edit is lost and the description says what was not saved.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>

class SaveRefused : public std::exception {
public:
    SaveRefused(QString description, std::function<void()> notice)
        : m_strDescription(std::move(description)), m_what(m_strDescription.toUtf8()),
          m_notice(std::move(notice)) {}

    const char *what() const noexcept override { return m_what.constData(); }
    const QString &Description() const { return m_strDescription; }
    // Shows the owner's notice; the grid calls it after the rollback.
    void ShowNotice() const {
        if (m_notice)
            m_notice();
    }

private:
    QString m_strDescription;
    QByteArray m_what;
    std::function<void()> m_notice;
};
