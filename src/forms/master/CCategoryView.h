// The view of the Categories form: the master form with the category's picture beside its grid.
#pragma once

#include "forms/master/CPictureFormView.h"

class CCategoryView : public CPictureFormView {
public:
    CCategoryView();

    void FindPictureField();

protected:
    void FindSpecialColumns() override { FindPictureField(); }
    void DrawPanelCaptions(QPainter &painter) override;
};
