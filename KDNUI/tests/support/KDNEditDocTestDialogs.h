#ifndef KDNEditDocTestDialogs_h
#define KDNEditDocTestDialogs_h
// The create-relation dialog the session object makes by class name, for the
// tests of the PDM document and windows: the library's own dialog answers;
// these helpers count how many were made and read what the last
// create-relation request asked (the keys of the left object and of the right
// objects, "none" before), from the one notification every paste fills.

#include <string>

#include "CATDlgDialogDriver.h"
#include "KDNCreateRelationNotif.h"
#include "KDNRepTreeUtil.h"

class KDNRepTreeUtilTestAccess {
 public:
  static KDNCreateRelationNotif* LastRequest() { return KDNRepTreeUtil::s_CreateRelationNotif; }
  static void ForgetRequest() { KDNRepTreeUtil::ReleaseCreateRelationNotification(); }
};

namespace kdn_editdoc_test {

inline const char* const kRelationDialogName = "KDNCreateRelationDialog";

// How many create-relation dialogs were made since the last call (the
// events of the other dialogs are dropped with them).
inline int RelationDialogsMade() {
  int iMade = 0;
  for (const CATDlgDialogDriver::Event& e : CATDlgDialogDriver::TakeEvents())
    if (e.name == kRelationDialogName && e.kind == CATDlgDialogDriver::Event::Made) iMade++;
  return iMade;
}

inline std::string RelationRequestKey(const KDNIRepNode_var& spNode) {
  CATUnicodeString usKey;
  if (!!spNode) spNode->GetPdmNodeKey(&usKey, FALSE);
  return usKey.ConvertToStdString();
}

// "LEFT -> RIGHT1 RIGHT2" of the last request sent, "none" when none was
// sent since ForgetRelationRequest.
inline std::string LastRelationRequest() {
  KDNCreateRelationNotif* pRequest = KDNRepTreeUtilTestAccess::LastRequest();
  if (!pRequest) return "none";
  KDNIRepNode_var spLeft;
  CATListValCATBaseUnknown_var Right;
  CATRawCollPV Positions;
  pRequest->GetLeftAndRightObject(&spLeft, &Right, &Positions);
  if (!spLeft) return "none";
  std::string Request = RelationRequestKey(spLeft) + " ->";
  for (int i = 1; i <= Right.Size(); i++) Request += " " + RelationRequestKey(KDNIRepNode_var(Right[i]));
  return Request;
}
inline void ForgetRelationRequest() { KDNRepTreeUtilTestAccess::ForgetRequest(); }

}  // namespace kdn_editdoc_test

#endif
