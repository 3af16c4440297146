// The program's objects around one order-processing form in a benchmark: the application with its own
// database, its main frame on the screen and the form's template.
#pragma once

#include "core/COrdersApp.h"

#include <QString>

#include <memory>

class CMainFrame;
class OrderView;

class OrderFormWorld {
public:
    // The form of slot, made by the template of id.
    OrderFormWorld(const QString &path, int slot, unsigned templateId, const QString &name);
    ~OrderFormWorld();
    OrderFormWorld(const OrderFormWorld &) = delete;
    OrderFormWorld &operator=(const OrderFormWorld &) = delete;

    // Another database, opened at the next Reopen.
    void Use(const QString &path);
    // A new connection, as when the user has just opened the database.
    void Reopen();
    // The form opened through its command and painted once; null when it did not open.
    OrderView *Open();
    void CloseForms();
    COrdersApp &App() { return m_app; }

private:
    QString m_path;
    int m_slot;
    COrdersApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};
