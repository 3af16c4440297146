/*
 * Shows a column of check boxes over an array of combination flags and edits that array in place.
 * The constructor picks the array by variant, keeps a copy of it and settles the dialog's size;
 * OnInitDialog loads the switches, hides the boxes not offered and shortens the dialog.
 * m_nCombChecked mirrors the array for the boxes, and DoDataExchange moves it and the two switches
 * to and from the widgets. The captions beside the boxes are painted in paintEvent, so box spacing
 * and text positions have to be changed together.
 */
#include "reports/CPrintOrderDlg.h"

#include "core/COrdersApp.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/DrawingHelpers.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

// The count is clamped to the boxes that exist, so 20 becomes 16 and -1 becomes 0.
// ChooseCombinations must run before the copy, as it sets the pointer that is copied from. The
// size is recorded after the widening.
CPrintOrderDlg::CPrintOrderDlg(QWidget *pParent, UINT nVariant, int nCombinations)
    : CDialog(pParent), m_nCombinations(std::clamp(nCombinations, 0, kBoxes)), m_nVariant(nVariant) {
    setWindowTitle(QStringLiteral("Select Table Print Order"));
    setFixedSize(DialogUnitsToPixelsX(231), DialogUnitsToPixelsY(254));
    BuildControls();
    ChooseCombinations();
    std::copy(m_pCombinations, m_pCombinations + kBoxes, m_nSavedCombinations);
    WidenToTheSwitches();
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

// Starts on the dialog's own array, so m_pCombinations is valid even without an application or
// with an unknown variant. Only the first two captions are ever filled.
void CPrintOrderDlg::ChooseCombinations() {
    m_pCombinations = m_nOwnCombinations;
    COrdersApp *app = AfxGetApp();
    if (!app)
        return;
    const TableScheme &scheme = app->Scheme();
    // The array passed in must have kBoxes entries, because the dialog copies and rewrites its
    // full length.
    const auto offer = [&](int *combinations, int alone, const QString &grouped) {
        m_pCombinations = combinations;
        m_strCombinationTexts[0] = scheme.TableName(alone) + QStringLiteral(" only.");
        m_strCombinationTexts[1] = grouped;
    };
    // Tables named Suppliers and Products give "Suppliers + Products."
    const auto joined = [&](int first, int second) {
        return scheme.TableName(first) + QStringLiteral(" + ") + scheme.TableName(second) + QLatin1Char('.');
    };
    switch (m_nVariant) {
    case PRINT_ORDER_PRODUCTS:
        offer(app->Printing().PrintCombProducts(), SLOT_PRODUCTS, joined(SLOT_SUPPLIERS, SLOT_PRODUCTS));
        break;
    case PRINT_ORDER_ORDER_DETAILS:
        offer(app->Printing().PrintCombOrdDetails(), SLOT_ORDER_DETAILS,
              joined(SLOT_ORDER_DETAILS, SLOT_ORDERS));
        break;
    case PRINT_ORDER_ORDERS:
        offer(app->Printing().PrintCombOrders(), SLOT_ORDERS, joined(SLOT_CUSTOMERS, SLOT_ORDERS));
        break;
    default:
        break;
    }
}

// Box i gets the id 1097 + i and stands 12 units below the one before: the first at 37, the last
// at 217, just above the buttons at 232.
void CPrintOrderDlg::BuildControls() {
    m_btnListRadio =
        AddSwitch(kListRadioId, QStringLiteral("On = List Print Format. Off = Grid Print Format."),
                  QRect(57, 15, 159, 10));
    m_btnFontRadio = AddSwitch(kFontRadioId, QStringLiteral("Off = \"Courier New\" Default Fixed Font."),
                               QRect(57, 25, 140, 10));
    connect(m_btnListRadio, &QRadioButton::clicked, this, [this] { OnListFormatRadio(); });
    connect(m_btnFontRadio, &QRadioButton::clicked, this, [this] { OnSmallFontsRadio(); });
    // The handler captures i by value, so each box reports its own index.
    for (int i = 0; i < kBoxes; ++i) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QString::number(kFirstBoxId + i));
        box->setGeometry(MapDialogRect(QRect(7, 37 + 12 * i, 16, 8)));
        connect(box, &QCheckBox::clicked, this, [this, i] { OnCombinationBox(i); });
        m_btnBoxes[i] = box;
    }
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QString::number(IDOK));
    m_btnOK->setGeometry(MapDialogRect(QRect(76, 232, 40, 14)));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QString::number(IDCANCEL));
    m_btnCancel->setGeometry(MapDialogRect(QRect(119, 232, 40, 14)));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// The switches' texts are wider in the fonts installed here than the resource allowed: each takes
// the width its text needs and the dialog grows to hold it.
void CPrintOrderDlg::WidenToTheSwitches() {
    // Starting from the present width lets the dialog grow but not shrink. Seven units stay free
    // to the right of the longer switch.
    int right = width();
    for (QRadioButton *radio : {m_btnListRadio, m_btnFontRadio}) {
        radio->resize(std::max(radio->width(), radio->sizeHint().width()), radio->height());
        right = std::max(right, radio->geometry().right() + DialogUnitsToPixelsX(7));
    }
    setFixedSize(right, height());
}

// Each switch stands alone in its group: a click turns it on or off.
QRadioButton *CPrintOrderDlg::AddSwitch(int id, const QString &text, const QRect &units) {
    auto *radio = new QRadioButton(text, this);
    radio->setObjectName(QString::number(id));
    radio->setAutoExclusive(false);
    radio->setGeometry(MapDialogRect(units));
    return radio;
}

// The switch fields are inverted: 0 means on. Without an application both switches start off.
bool CPrintOrderDlg::OnInitDialog() {
    const COrdersApp *app = AfxGetApp();
    m_nListRadio = app && app->Printing().ListPrintFormat() ? 0 : 1;
    m_nFontRadio = app && app->Printing().SmallPrintFonts() ? 0 : 1;
    std::copy(m_pCombinations, m_pCombinations + kBoxes, m_nCombChecked);
    // With 2 combinations offered, 14 rows of 19 pixels are hidden, so the height drops by 266 + 2
    // = 268.
    const int hidden = HideUnusedBoxes();
    if (hidden > 0)
        m_nCreateHeight -= hidden + 2;
    setFixedSize(m_nCreateWidth, m_nCreateHeight);
    move(405, 72);
    // Needs the final height, so it has to follow setFixedSize.
    PlaceButtons();
    UpdateData(false);
    return true;
}

// Returns the pixels freed by the hidden rows, or 0 when all boxes are offered.
int CPrintOrderDlg::HideUnusedBoxes() {
    int height = 0;
    for (int i = m_nCombinations; i < kBoxes; ++i) {
        m_btnBoxes[i]->hide();
        height += m_nRowHeight;
    }
    return height;
}

// Replaces the positions from BuildControls with pixel positions, the top counted from the bottom
// edge: at a height of 300 the buttons start at 264.
void CPrintOrderDlg::PlaceButtons() {
    const QSize size = m_btnOK->size();
    const int top = height() - 36;
    m_btnOK->setGeometry(116, top, size.width(), size.height());
    m_btnCancel->setGeometry(180, top, size.width(), size.height());
}

// Refuses nothing. While it runs, m_bExchanging makes the click handlers return at once.
bool CPrintOrderDlg::DoDataExchange(bool saveAndValidate) {
    m_bExchanging = true;
    for (int i = 0; i < kBoxes; ++i) {
        if (saveAndValidate)
            m_nCombChecked[i] = m_btnBoxes[i]->isChecked() ? 1 : 0;
        else
            m_btnBoxes[i]->setChecked(m_nCombChecked[i] != 0);
    }
    if (saveAndValidate) {
        m_nListRadio = m_btnListRadio->isChecked() ? 0 : 1;
        m_nFontRadio = m_btnFontRadio->isChecked() ? 0 : 1;
    } else {
        m_btnListRadio->setChecked(m_nListRadio == 0);
        m_btnFontRadio->setChecked(m_nFontRadio == 0);
    }
    m_bExchanging = false;
    return true;
}

// The clicked box is the one combination, also when the click had cleared it.
void CPrintOrderDlg::OnCombinationBox(int k) {
    if (m_bExchanging || k < 0 || k >= kBoxes)
        return;
    // Takes in the widgets first, since the push at the end writes the switches as well as the
    // boxes.
    UpdateData(true);
    // Sets the application's array and the mirror together: k = 1 gives 0, 1, 0 and so on.
    for (int i = 0; i < kBoxes; ++i)
        m_pCombinations[i] = m_nCombChecked[i] = i == k ? 1 : 0;
    UpdateData(false);
}

// Flips the field instead of reading the button. The click has already flipped the button, so both
// agree: a field of 1 becomes 0 and the push shows the button checked.
void CPrintOrderDlg::OnListFormatRadio() {
    if (m_bExchanging)
        return;
    m_nListRadio = m_nListRadio == 0 ? 1 : 0;
    UpdateData(false);
}

void CPrintOrderDlg::OnSmallFontsRadio() {
    if (m_bExchanging)
        return;
    m_nFontRadio = m_nFontRadio == 0 ? 1 : 0;
    UpdateData(false);
}

// The combination is already in the application's array, so only the switches are left to store.
// Any answer but Yes leaves the dialog open with its choices.
void CPrintOrderDlg::OnOK() {
    if (MessageBox(this, QStringLiteral("OK to continue ?"), QStringLiteral("Final Check"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (COrdersApp *app = AfxGetApp()) {
        app->Printing().SetListPrintFormat(m_nListRadio == 0);
        app->Printing().SetSmallPrintFonts(m_nFontRadio == 0);
    }
    EndDialog(IDOK);
}

// Puts back the array as it was when the dialog was constructed. The switches need no undoing, as
// only OnOK stores them.
void CPrintOrderDlg::OnCancel() {
    std::copy(m_nSavedCombinations, m_nSavedCombinations + kBoxes, m_pCombinations);
    EndDialog(IDCANCEL);
}

void CPrintOrderDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 8, 5, QStringLiteral("Select the table combinations to print :"), nullptr,
               RGB(120, 0, 0));
    DrawTextAt(&painter, 10, 24, QStringLiteral("Primary Table :"), nullptr, RGB(0, 0, 0));
    DrawTextAt(&painter, 10, 40, QStringLiteral("Small Fonts :"), nullptr, RGB(0, 0, 0));
    // m_nCombinations was clamped to kBoxes, so the index stays inside the array. Rows are 19
    // pixels apart with one extra from the fifth on: 62 for the first, 119 for the fourth, 139 for
    // the fifth.
    for (int i = 0; i < m_nCombinations; ++i) {
        if (m_strCombinationTexts[i].isEmpty())
            continue;
        DrawTextAt(&painter, 35, 62 + m_nRowHeight * i + (i >= 4 ? 1 : 0), m_strCombinationTexts[i], nullptr,
                   RGB(0, 0, 0));
    }
}
