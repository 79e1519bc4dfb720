// What the session's own windows told the user about an action.

#include "KDNHostVerdicts.h"

#include <map>
#include <set>

#include "CATDlgDialog.h"
#include "CATDlgWidgetDriver.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "CATUnicodeString.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNInfoListDialog.h"
#include "KDNUpdateParamsDialog.h"

namespace {

std::string VdText(const char* pcCatalog, const char* pcKey) {
  return CATMsgCatalog::BuildMessage(pcCatalog, pcKey, nullptr, 0, "").ConvertToStdString();
}

// The verdict the user reads under a window of a failed action.
std::string VdFailureVerdict() { return VdText("KDNUI", "KDNUI.ActionResult_Failure"); }

// The start of a server's error message as the session words it ("Error
// from the PDM server: ").
std::string VdServerErrorStart() {
  const CATUnicodeString usEmpty;
  return CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNMessageUtil.ErrorFromPdm_1081", &usEmpty, 1, "")
      .ConvertToStdString();
}

std::vector<std::string> VdLines(const std::string& iText) {
  std::vector<std::string> Lines(1);
  for (char c : iText) {
    if (c == '\n')
      Lines.emplace_back();
    else
      Lines.back() += c;
  }
  if (Lines.back().empty()) Lines.pop_back();
  return Lines;
}

std::string VdJoined(const std::string& iWindow, const std::vector<std::string>& iLines) {
  std::string Text = iWindow + " reads \"" + VdFailureVerdict() + "\"";
  for (size_t i = 0; i < iLines.size(); i++) Text += (i == 0 ? ": " : " / ") + iLines[i];
  return Text;
}

// The information list of the session object (null when there is none).
KDNInfoListDialog* VdInfoList() {
  KDNIGlobal_var spGlobal;
  KDNInfoListDialog* pList = nullptr;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalInterface(&spGlobal)) && !!spGlobal)
    (void)spGlobal->GetInfoListDialogPtr(&pList, FALSE);
  CATError::CATCleanLastError();
  return pList;
}

KDNUpdateParamsDialog* VdUpdateDialog() {
  return dynamic_cast<KDNUpdateParamsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNUpdateParamsDialog"));
}

std::vector<std::string> VdShownLines(const KDNInfoListDialog* pList) {
  CATListValCATUnicodeString Shown;
  pList->GetShownLines(&Shown);
  std::vector<std::string> Lines;
  Lines.reserve(static_cast<size_t>(Shown.Size()));
  for (int i = 1; i <= Shown.Size(); i++) Lines.push_back(Shown[i].ConvertToStdString());
  return Lines;
}

std::vector<std::string> VdOutputLines(const KDNUpdateParamsDialog* pUpdate) {
  return VdLines(pUpdate->GetOutputText().ConvertToStdString());
}

// Whether iNow lists an error more often than iBefore did (a run that fails
// again writes its errors again).
bool VdAnyNew(const std::vector<std::string>& iNow, const std::vector<std::string>& iBefore) {
  std::map<std::string, int> Count;
  for (const std::string& Line : iBefore) Count[Line]++;
  for (const std::string& Line : iNow)
    if (--Count[Line] < 0) return true;
  return false;
}

}  // namespace

std::vector<std::string> KDNHostVerdicts::ErrorLines(const std::vector<std::string>& iLines) {
  auto Heading = [](const char* pcKey) { return VdText("KDNInfoListDialog", pcKey); };
  // The sections of errors, whose entries are the errors themselves, and the
  // lists of what failed, whose entries are names the heading explains.
  static const std::set<std::string> s_ErrorHeadings = {Heading("KDNInfoListDialog.UserErrors"),
                                                        Heading("KDNInfoListDialog.SoapResponseErrors"),
                                                        Heading("KDNInfoListDialog.InternalErrors")};
  static const std::set<std::string> s_ListHeadings = {
      Heading("KDNInfoListDialog.FailedPdmNodeUpdates"), Heading("KDNInfoListDialog.UploadFailedFiles"),
      Heading("KDNInfoListDialog.NodesNotDeleted"), Heading("KDNInfoListDialog.DocumentsCouldNotBeSaved")};
  static const std::string s_Trailer = Heading("KDNInfoListDialog.ContactYourAdministrator");
  static const std::set<std::string> s_OtherHeadings = {
      Heading("KDNInfoListDialog.UserInformations"),      Heading("KDNInfoListDialog.MessagesFromPdm"),
      Heading("KDNInfoListDialog.DownloadedFiles"),       Heading("KDNInfoListDialog.UpdatedPdmNodes"),
      Heading("KDNInfoListDialog.UploadedFiles"),         Heading("KDNInfoListDialog.DeletedNodes"),
      Heading("KDNInfoListDialog.UserWarnings"),          Heading("KDNInfoListDialog.FilesOpenedInCatia"),
      Heading("KDNInfoListDialog.FilesOpenedInCatiaAndOutdated"),
      Heading("KDNInfoListDialog.CouldNotDownloadFiles")};
  const std::string ServerError = VdServerErrorStart();
  std::vector<std::string> Errors;
  enum { None, ErrorSection, ListSection } Section = None;
  std::string List;
  auto EndList = [&] {
    if (Section == ListSection && !List.empty()) Errors.push_back(List);
    List.clear();
  };
  // The update dialog writes each job's messages as a block that a line of
  // one blank ends: those are the job's, not the sections'.
  std::vector<bool> JobBlock(iLines.size(), false);
  bool bInJob = false;
  for (size_t i = iLines.size(); i-- > 0;) {
    if (iLines[i] == " ")
      bInJob = true;
    else if (iLines[i].empty())
      bInJob = false;
    else
      JobBlock[i] = bInJob;
  }
  // A section ends with the next heading: an empty line only separates (the
  // update dialog writes a later batch of a kind whose heading it wrote
  // already after an empty line alone).
  for (size_t i = 0; i < iLines.size(); i++) {
    const std::string& Line = iLines[i];
    if (Line.empty() || Line == " ") continue;
    if (JobBlock[i]) {
      if (!ServerError.empty() && Line.rfind(ServerError, 0) == 0) Errors.push_back(Line);
      continue;
    }
    if (s_OtherHeadings.count(Line)) {
      EndList();
      Section = None;
      continue;
    }
    if (s_ErrorHeadings.count(Line)) {
      EndList();
      Section = ErrorSection;
      continue;
    }
    if (s_ListHeadings.count(Line)) {
      EndList();
      Section = ListSection;
      List = Line;
      continue;
    }
    if (Section == ListSection) {
      if (Line != s_Trailer) List += (List.back() == ':' ? " " : ", ") + Line;
      continue;
    }
    if (Section == ErrorSection || (!ServerError.empty() && Line.rfind(ServerError, 0) == 0)) Errors.push_back(Line);
  }
  EndList();
  return Errors;
}

void KDNHostVerdicts::Before() {
  m_iInfoListBefore = KDNInfoListDialog::GetNewestNumber();
  m_iUpdateBefore = KDNUpdateParamsDialog::GetNewestNumber();
  m_InfoListErrors.clear();
  m_UpdateErrors.clear();
  // The errors listed now are read only where there are any: a window that
  // holds none lists each error it shows at the end as new (a large list of
  // downloaded files is not read before every action).
  if (KDNInfoListDialog* pList = VdInfoList()) {
    bool bErrors = false;
    (void)pList->GetMessages(nullptr, nullptr, nullptr, nullptr, nullptr, &bErrors);
    if (bErrors) m_InfoListErrors = ErrorLines(VdShownLines(pList));
  }
  KDNUpdateParamsDialog* pUpdate = VdUpdateDialog();
  if (pUpdate && pUpdate->GetResultState() == KDNUpdateParamsDialog::RESULT_ERROR)
    m_UpdateErrors = ErrorLines(VdOutputLines(pUpdate));
}

std::string KDNHostVerdicts::Failure() const {
  // The information list of the session object, when it gave a verdict of
  // failure during the action and still shows it.
  KDNInfoListDialog* pList = VdInfoList();
  if (pList && pList->GetVerdictNumber() > m_iInfoListBefore && pList->GetVisibility() == CATDlgShow &&
      pList->GetVerdictIcon() == "ActionResult_Failure") {
    const std::vector<std::string> Errors = ErrorLines(VdShownLines(pList));
    if (pList->GetCollectionNumber() > m_iInfoListBefore || VdAnyNew(Errors, m_InfoListErrors))
      return VdJoined("the information list", Errors);
  }
  // The update dialog, when it showed the result of a failure during the
  // action and shows it still.
  KDNUpdateParamsDialog* pUpdate = VdUpdateDialog();
  if (pUpdate && pUpdate->GetResultNumber() > m_iUpdateBefore &&
      pUpdate->GetShownResultState() == KDNUpdateParamsDialog::RESULT_ERROR) {
    const std::vector<std::string> Errors = ErrorLines(VdOutputLines(pUpdate));
    if (pUpdate->GetRunNumber() > m_iUpdateBefore || VdAnyNew(Errors, m_UpdateErrors))
      return VdJoined("\"" + pUpdate->GetTitle().ConvertToStdString() + "\"", Errors);
  }
  return std::string();
}
