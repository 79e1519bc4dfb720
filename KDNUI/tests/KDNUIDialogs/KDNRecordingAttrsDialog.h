// The attribute dialog as the dialog tests drive it: a subclass whose action
// records what it is given (and may refuse or keep the dialog), and the text
// of a mapping table's entries.

#pragma once

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgCheckButton.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATIPrdProperties.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialog.h"
#include "KDNContextUtil.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaUtil.h"
#include "KDNUiTestNodes.h"

namespace attrs_ok_test {

using kdn_test::Narrow;

// The entries of a mapping table under the given keys, in their order, as
// "key=value" joined by commas; a key the table lacks is left out.
inline std::string MappingText(CATHashTabKDNHashTableStringValue& Ht, std::initializer_list<const char*> Keys) {
  std::string Result;
  for (const char* pcKey : Keys) {
    CATUnicodeString usValue;
    const HRESULT hrGet = KDNHtUtil::GetValue(Ht, pcKey, &usValue);
    KDNErrorUtil::ForgetError(hrGet);
    if (SUCCEEDED(hrGet)) Result += (Result.empty() ? "" : ",") + std::string(pcKey) + "=" + Narrow(usValue);
  }
  return Result;
}

// What the action was given, kept past the dialog's end.
struct ActionRecord {
  std::vector<std::string> Calls;  // "names=values|keep flag given"
  HRESULT Answer = S_OK;           // what the action answers
  bool Keep = false;               // asks OK to keep the dialog
  int Cancels = 0;
  int Orig3DCallbacks = 0;  // main-geometry selections seen
  int Saves = 0;            // dialog values saved for reuse
};

class RecordingAttrsDialog : public KDNAttrsDialog {
 public:
  RecordingAttrsDialog(CATDialog* iParent, ActionRecord* pRecord, CATDlgStyle iStyle = CATDlgWndBtnOKApplyCancel)
      : KDNAttrsDialog("TSTAttrsDialog", iParent, iStyle, NULL_var), m_pRecord(pRecord) {}
  void SetProduct(const CATIProduct_var& spProduct) { m_spDialogProduct = spProduct; }
  // The update context of an action the dialog runs in (none by default).
  void SetPdmUpdateContext(const KDNIPdmUpdCtx_var& spCtx) { m_spTestCtx = spCtx; }
  KDNIPdmUpdCtx_var GetPdmUpdateContextIntf() override {
    return !!m_spTestCtx ? m_spTestCtx : KDNAttrsDialog::GetPdmUpdateContextIntf();
  }
  void SetDrawingEditor(const CATIEditor_var& spEditor) { m_spDialogDrwEditor = spEditor; }

  HRESULT PerformAction(const CATListValCATUnicodeString& Names, const CATListPtrKDNAttributeValuesContainer& Values,
                        unsigned char* pbKeepDialog, void*) override {
    std::string Call;
    for (int i = 1; i <= Names.Size(); ++i) {
      CATUnicodeString usValue;
      if (Values[i] && Values[i]->IsSingleAttributeValue()) Values[i]->GetAttributeValue(&usValue);
      Call += (i > 1 ? "," : "") + Narrow(Names[i]) + "=" + Narrow(usValue);
    }
    m_pRecord->Calls.push_back(Call + (pbKeepDialog ? "|keep" : "|no keep"));
    if (pbKeepDialog && m_pRecord->Keep) *pbKeepDialog = TRUE;
    return m_pRecord->Answer;
  }
  void SetOrig3DPartNumber(CATCommand*, CATNotification*, CATCommandClientData) override {
    m_pRecord->Orig3DCallbacks++;
  }
  HRESULT CancelAction(CATNotification*) override {
    m_pRecord->Cancels++;
    return S_OK;
  }
  HRESULT SaveDialogAttributeValues(KDNFormAttrListCont*, KDNFormAttrListCont*, KDNIPdmUpdCtx_var*) override {
    m_pRecord->Saves++;
    return S_OK;
  }

 private:
  ActionRecord* m_pRecord;
  KDNIPdmUpdCtx_var m_spTestCtx;
};

}  // namespace attrs_ok_test
