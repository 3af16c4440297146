// What a grid owner's part of a save throws when it refuses the save and has told the user why: the
// save is undone and the edit stays pending, with no message of the grid's own but on closing, where
// the edit is lost and the description says what was not saved.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class SaveRefused : public std::exception {
public:
    explicit SaveRefused(QString description)
        : m_strDescription(std::move(description)), m_what(m_strDescription.toUtf8()) {}

    const char *what() const noexcept override { return m_what.constData(); }
    const QString &Description() const { return m_strDescription; }

private:
    QString m_strDescription;
    QByteArray m_what;
};
