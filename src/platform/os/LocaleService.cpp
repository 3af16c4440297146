#include "platform/os/LocaleService.h"

#include "platform/os/SystemLocaleService.h"

namespace {

const LocaleService &SystemLocale() {
    static const SystemLocaleService service;
    return service;
}

const LocaleService *g_installed = nullptr;

} // namespace

const LocaleService &CurrentLocale() {
    return g_installed ? *g_installed : SystemLocale();
}

const LocaleService *InstallLocaleService(const LocaleService *service) {
    const LocaleService *previous = g_installed;
    g_installed = service;
    return previous;
}

DateOrder GetUserDateOrder() {
    const LocaleService &locale = CurrentLocale();
    return DateOrderOf(locale.FormatShortDate(DateOrderProbe()), locale.ShortDatePattern());
}

QString FormatUserShortDate(const QDate &date) {
    return CurrentLocale().FormatShortDate(date);
}

std::optional<QString> GetCurrencyFormat(const QString &value) {
    return FormatCurrencyText(CurrentLocale().Currency(), value);
}
