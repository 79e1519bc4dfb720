#ifndef KDNEditDocTestDialogs_h
#define KDNEditDocTestDialogs_h
// The create-relation dialog the session object makes by class name, for the
// tests of the PDM document and windows: it counts its creation and end and
// keeps what the last create-relation request asked (the keys of the left
// object and of the right objects, "none" before).

#include <string>

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "KDNCreateRelationNotif.h"

namespace kdn_editdoc_test {

inline int g_iDialogsMade = 0;
inline int g_iDialogsEnded = 0;
// When set, the creation functions make nothing.
inline bool g_bMakeNothing = false;
inline std::string g_LastRelationRequest = "none";

class RecordingDialog : public CATDlgDialog {
 public:
  explicit RecordingDialog(const char* pcName)
      : CATDlgDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), pcName, 0) {
    g_iDialogsMade++;
  }
  CATNotifPropagationMode AnalyseNotification(CATCommand* pSender, CATNotification* pNotification) override {
    KDNCreateRelationNotif* pRequest = dynamic_cast<KDNCreateRelationNotif*>(pNotification);
    if (!pRequest) return CATDlgDialog::AnalyseNotification(pSender, pNotification);
    KDNIRepNode_var spLeft;
    CATListValCATBaseUnknown_var Right;
    CATRawCollPV Positions;
    pRequest->GetLeftAndRightObject(&spLeft, &Right, &Positions);
    g_LastRelationRequest = Key(spLeft) + " ->";
    for (int i = 1; i <= Right.Size(); i++) g_LastRelationRequest += " " + Key(KDNIRepNode_var(Right[i]));
    return CATNotifDontTransmitToFather;
  }

 protected:
  ~RecordingDialog() override { g_iDialogsEnded++; }

 private:
  static std::string Key(const KDNIRepNode_var& spNode) {
    CATUnicodeString usKey;
    if (!!spNode) spNode->GetPdmNodeKey(&usKey, FALSE);
    return usKey.ConvertToStdString();
  }
};

inline CATCommand* MakeRelationDialog(void*) {
  return g_bMakeNothing ? nullptr : new RecordingDialog("KDNCreateRelationDialog");
}
[[maybe_unused]] inline const bool g_bRegistered =
    CATRegisterCommandCreation("KDNCreateRelationDialog", &MakeRelationDialog);

}  // namespace kdn_editdoc_test

#endif
