// The combo box of the schema-driven forms, traced when it is the form's
// corresponding-part combo.

#include "KDNDlgCombo.h"

#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"

// Behaves as the CATIA combo box and adds traces of its making, its end and each request for its
// select notification. The constructor compares the combo's name with a non-empty
// CorrespondingPartWidgetName setting once and keeps the result in a flag; without a match the
// flag stays FALSE and nothing is traced.
KDNDlgCombo::KDNDlgCombo(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDlgCombo(iParent, iName, iStyle), m_Name(iName), m_bIsCorrespondingPart(FALSE) {
  CATUnicodeString usWidgetName;
  if (KDNSchemaUtil::SettingExists("CorrespondingPartWidgetName", &usWidgetName, TRUE) && usWidgetName != "" &&
      usWidgetName == CATUnicodeString(m_Name.CastToCharPtr())) {
    m_bIsCorrespondingPart = TRUE;
    TraceIfCorrespondingPart("made");
  }
}

KDNDlgCombo::~KDNDlgCombo() { TraceIfCorrespondingPart("ended"); }

CATNotification* KDNDlgCombo::GetComboSelectNotification() {
  TraceIfCorrespondingPart("select notification");
  return CATDlgCombo::GetComboSelectNotification();
}

void KDNDlgCombo::TraceIfCorrespondingPart(const char* pcWhat) const {
  if (m_bIsCorrespondingPart)
    KDN_TRACE_LINE("CorrespondingPart ", KDNInfoUtil::GetCmdPtrsPathToRoot(this), " ", pcWhat);
}
