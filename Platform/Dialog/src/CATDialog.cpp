// The base of the dialog toolkit's objects.

#include "CATDialog.h"

CATImplementClassNotCreatable(CATDialog, Implementation, CATBaseUnknown, CATNull);

CATDialog::CATDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : _parent(iParent), _name(iName), _style(iStyle) {}

CATDialog::~CATDialog() = default;

void CATDialog::RequestDelayedDestruction() { Release(); }
