// The widgets without lines: labels, frames, containers, separators, push
// buttons, check buttons and radio buttons.

#include "CATDlgCheckButton.h"
#include "CATDlgContainer.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSeparator.h"
#include "CATNotification.h"

CATImplementClassNotCreatable(CATDlgLabel, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgFrame, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgContainer, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgSeparator, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgPushButton, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgCheckButton, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgRadioButton, Implementation, CATDialog, CATNull);

CATDlgLabel::CATDlgLabel(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {
  ShowNameWithoutTitle();
}

CATDlgLabel::~CATDlgLabel() = default;

CATDlgFrame::CATDlgFrame(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgFrame::~CATDlgFrame() = default;

HRESULT CATDlgFrame::ReplaceKeepAttachments(CATDialog* iOld, CATDialog* iNew) {
  if (!iOld || !iNew || iOld->GetFather() != this || iNew->GetFather() != this) return E_INVALIDARG;
  if (iOld != iNew) iNew->SetGridConstraints(iOld->GetGridConstraints());
  return S_OK;
}

CATDlgContainer::CATDlgContainer(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgContainer::~CATDlgContainer() = default;

CATDlgSeparator::CATDlgSeparator(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgSeparator::~CATDlgSeparator() = default;

CATDlgPushButton::CATDlgPushButton(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _activate(new CATNotification()) {}

CATDlgPushButton::~CATDlgPushButton() { _activate->Release(); }

// ---- check buttons ----

CATDlgCheckButton::CATDlgCheckButton(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _modify(new CATNotification()) {}

CATDlgCheckButton::~CATDlgCheckButton() { _modify->Release(); }

void CATDlgCheckButton::SetState(CATULong iState, int iNotify) {
  if (iState != CATDlgCheck && iState != CATDlgUncheck) return;
  _state = iState;
  if (iNotify) SendOwnNotification(_modify, "modify");
}

// ---- radio buttons ----

CATDlgRadioButton::CATDlgRadioButton(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _modify(new CATNotification()) {}

CATDlgRadioButton::~CATDlgRadioButton() { _modify->Release(); }

void CATDlgRadioButton::SetState(CATULong iState, int iNotify) {
  if (iState != CATDlgCheck && iState != CATDlgUncheck) return;
  if (iState == CATDlgCheck)
    if (CATDialog* pParent = GetFather())
      for (int i = 1; i <= pParent->GetChildCount(); ++i) {
        CATDlgRadioButton* pOther = dynamic_cast<CATDlgRadioButton*>(pParent->GetChildFromChildNumber(i));
        if (pOther && pOther != this) pOther->_state = CATDlgUncheck;
      }
  _state = iState;
  if (iNotify) SendOwnNotification(_modify, "modify");
}
