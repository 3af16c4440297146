/*
 * Adds a caption for the picture to the shared picture form.
 */
#include "forms/master/CCategoryView.h"

#include "toolkit/DrawingHelpers.h"

namespace {
constexpr UINT kPictureWndId = 32939;
}

CCategoryView::CCategoryView() : CPictureFormView(MasterForm::Categories, kPictureWndId) {}

void CCategoryView::FindPictureField() {
    FindFields();
}

void CCategoryView::DrawPanelCaptions(QPainter &painter) {
    // Without a picture field there is nothing to label, so no caption is drawn.
    if (HasPictureField())
        DrawTextAt(&painter, 90, 7, m_strPictureCaption, nullptr, RGB(0, 0, 0));
}
