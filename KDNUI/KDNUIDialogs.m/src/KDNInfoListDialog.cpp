// The session's information list: its sections, the add family with its
// duplicate rules, the server's message batches, the sections handed to the
// end-of-action report, and the shown dialog with its verdict.

#include "KDNInfoListDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoListEntries.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNWarning.h"

namespace {
// Collects the messages of a session in one list per section and shows them in an editor together
// with a verdict of success, warnings or failure. The Add methods sort entries into the lists and
// apply the duplicate rules, while showing, reporting and emptying walk the sections through List
// and the table of headings, whose orders must agree. Two flags remember warnings and errors; they
// are raised while adding and again in Show, and Empty resets them. Collecting works without
// widgets, but Build has to run before Show, which needs the editor and the labels. Collections
// and verdicts draw their numbers from one shared counter.
const char* const s_pcInfoListCatalog = "KDNInfoListDialog";

// The sections in the order Show writes them: the heading's key, the
// trailer's key (or none) and the list's name.
struct InfoListSection {
  const char* pcKey;
  const char* pcTrailerKey;
  const char* pcListName;
};
// Indexed by the Section value, as is the table in List, so a new section needs its entry at the
// same position in both. Loops run up to SectionCount; a row missing here would be read past the
// end. The list's name is used only in Show's trace.
const InfoListSection s_Sections[] = {
    {"KDNInfoListDialog.UserInformations", nullptr, "m_UserInformationNlsMessages"},
    {"KDNInfoListDialog.MessagesFromPdm", nullptr, "m_MessagesFromPdm"},
    {"KDNInfoListDialog.DownloadedFiles", nullptr, "m_DownloadedFiles"},
    {"KDNInfoListDialog.UpdatedPdmNodes", nullptr, "m_UpdatedPdmNodes"},
    {"KDNInfoListDialog.UploadedFiles", nullptr, "m_UploadedFiles"},
    {"KDNInfoListDialog.DeletedNodes", nullptr, "m_DeletedNodes"},
    {"KDNInfoListDialog.UserWarnings", nullptr, "m_UserWarningNlsMessages"},
    {"KDNInfoListDialog.FilesOpenedInCatia", nullptr, "m_FilesOpenedInCatia"},
    {"KDNInfoListDialog.FilesOpenedInCatiaAndOutdated", nullptr, "m_FilesOpenedInCatiaAndOutdated"},
    {"KDNInfoListDialog.CouldNotDownloadFiles", nullptr, "m_NotDownloadedFiles"},
    {"KDNInfoListDialog.DocumentsCouldNotBeSaved", "KDNInfoListDialog.ContactYourAdministrator",
     "m_DocumentsThatCouldNotBeSaved"},
    {"KDNInfoListDialog.FailedPdmNodeUpdates", nullptr, "m_FailedPdmNodeUpdates"},
    {"KDNInfoListDialog.UploadFailedFiles", nullptr, "m_UploadFailedFiles"},
    {"KDNInfoListDialog.NodesNotDeleted", nullptr, "m_NodesNotDeleted"},
    {"KDNInfoListDialog.InternalErrors", nullptr, "m_InternalErrorMessages"},
    {"KDNInfoListDialog.UserErrors", nullptr, "m_UserErrorNlsMessages"},
    {"KDNInfoListDialog.SoapResponseErrors", nullptr, "m_SoapResponseErrorNlsMessages"}};

CATUnicodeString InfoListText(const char* pcInfoListKey) {
  return CATMsgCatalog::BuildMessage(s_pcInfoListCatalog, pcInfoListKey, nullptr, 0, "");
}

// Null when there is no application frame, in which case the dialog has no parent.
CATDialog* InfoListApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// A name with its reason between the brackets, or the bare name.
CATUnicodeString InfoListNameWithReason(const CATUnicodeString& usName, const CATUnicodeString& usReason,
                                        const char* pcOpen, const char* pcClose) {
  // "a.CATPart" with the reason "locked" and the brackets " (" and ")" gives "a.CATPart (locked)".
  CATUnicodeString usEntry = usName;
  if (usReason.GetLengthInChar() == 0) return usEntry;
  usEntry += pcOpen;
  usEntry += usReason;
  usEntry += pcClose;
  return usEntry;
}

// An entry as one line of the editor.
CATUnicodeString InfoListLine(const CATUnicodeString& usEntry) {
  // Works on a copy, so the stored entry keeps its line breaks and marks for the duplicate tests
  // and the report. A break has to go because an entry is written as a single editor line: the two
  // lines "a" and "b" become "a b".
  CATUnicodeString usLine = usEntry;
  usLine.ReplaceAll("\n", " ");
  usLine.ReplaceAll("@EOL@", " ");
  usLine.ReplaceAll("<mirz:detail>", "");
  usLine.ReplaceAll("</mirz:detail>", "");
  return usLine;
}

// The lines of one section as the editor shows them, appended to ioLines:
// nothing for an empty list; else the heading, each entry as one line, the
// trailer when there is one, and an empty line.
void InfoListDialogLines(const KDNInfoListEntries& iList, const char* pcHeadingKey, const char* pcTrailerKey,
                         CATListValCATUnicodeString& ioLines) {
  // Needs no editor, which lets GetShownLines and AddDialogLines produce the same lines from one
  // place.
  if (iList.Size() == 0) return;
  ioLines.Append(InfoListText(pcHeadingKey));
  for (int i = 1; i <= iList.Size(); i++) ioLines.Append(InfoListLine(iList.Entries()[i]));
  if (pcTrailerKey) ioLines.Append(InfoListText(pcTrailerKey));
  ioLines.Append("");
}

// The newest number a verdict or a collection was given (main thread only).
int& NewestListNumber() {
  // Starts at 0 and is raised before use, so the first dialog created gets number 1.
  static int s_iNewest = 0;
  return s_iNewest;
}
}  // namespace

int KDNInfoListDialog::GetNewestNumber() { return NewestListNumber(); }

// Delegates to the full constructor, so the lists are created in one place.
KDNInfoListDialog::KDNInfoListDialog() : KDNInfoListDialog(InfoListApplicationWindow(), "KDNInfoListDialog", 0x10000201) {}

// The lists exist from here on, so entries can be added before Build. The last two are not
// sections: they hold the bare names of failed uploads and undeleted nodes, against which repeats
// are tested.
KDNInfoListDialog::KDNInfoListDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : KDNDialog(iParent, iName, iStyle, KDNIPdmUpdCtx_var()),
      m_InternalErrorMessages(new KDNInfoListEntries()),
      m_UserErrorNlsMessages(new KDNInfoListEntries()),
      m_UserWarningNlsMessages(new KDNInfoListEntries()),
      m_UserInformationNlsMessages(new KDNInfoListEntries()),
      m_MessagesFromPdm(new KDNInfoListEntries()),
      m_SoapResponseErrorNlsMessages(new KDNInfoListEntries()),
      m_NotDownloadedFiles(new KDNInfoListEntries()),
      m_DownloadedFiles(new KDNInfoListEntries()),
      m_FilesOpenedInCatia(new KDNInfoListEntries()),
      m_FilesOpenedInCatiaAndOutdated(new KDNInfoListEntries()),
      m_DocumentsThatCouldNotBeSaved(new KDNInfoListEntries()),
      m_UpdatedPdmNodes(new KDNInfoListEntries()),
      m_FailedPdmNodeUpdates(new KDNInfoListEntries()),
      m_UploadedFiles(new KDNInfoListEntries()),
      m_UploadFailedFiles(new KDNInfoListEntries()),
      m_DeletedNodes(new KDNInfoListEntries()),
      m_NodesNotDeleted(new KDNInfoListEntries()),
      m_pUploadFailedNames(new KDNInfoListEntries()),
      m_pNotDeletedNames(new KDNInfoListEntries()),
      m_iCollectionNumber(++NewestListNumber()) {}

KDNInfoListDialog::~KDNInfoListDialog() {
  // The holder is the address of a pointer kept elsewhere. It is cleared only while it still
  // points to this dialog, so a holder that already refers to a newer one is left alone.
  if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
}

// Level 0 is the dialog's own catalogue, level 1 that of KDNDialog, and level 2 asks CATDlgDialog
// for its level 0.
CATString KDNInfoListDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNInfoListDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// Gives write access although the method is const, since the constness of the dialog does not
// reach through the owning pointers. There is no range check: the section must be below
// SectionCount.
KDNInfoListEntries& KDNInfoListDialog::List(Section iSection) const {
  // The lists in the order of the sections.
  using Member = std::unique_ptr<KDNInfoListEntries> KDNInfoListDialog::*;
  // Member pointers and not lists, so one static table serves every instance. Two swapped rows
  // would put entries under the wrong heading without any error.
  static const Member s_Lists[SectionCount] = {&KDNInfoListDialog::m_UserInformationNlsMessages,
                                               &KDNInfoListDialog::m_MessagesFromPdm,
                                               &KDNInfoListDialog::m_DownloadedFiles,
                                               &KDNInfoListDialog::m_UpdatedPdmNodes,
                                               &KDNInfoListDialog::m_UploadedFiles,
                                               &KDNInfoListDialog::m_DeletedNodes,
                                               &KDNInfoListDialog::m_UserWarningNlsMessages,
                                               &KDNInfoListDialog::m_FilesOpenedInCatia,
                                               &KDNInfoListDialog::m_FilesOpenedInCatiaAndOutdated,
                                               &KDNInfoListDialog::m_NotDownloadedFiles,
                                               &KDNInfoListDialog::m_DocumentsThatCouldNotBeSaved,
                                               &KDNInfoListDialog::m_FailedPdmNodeUpdates,
                                               &KDNInfoListDialog::m_UploadFailedFiles,
                                               &KDNInfoListDialog::m_NodesNotDeleted,
                                               &KDNInfoListDialog::m_InternalErrorMessages,
                                               &KDNInfoListDialog::m_UserErrorNlsMessages,
                                               &KDNInfoListDialog::m_SoapResponseErrorNlsMessages};
  return *(this->*s_Lists[iSection]);
}

// Stacks the editor above a result frame and leaves the labels hidden until Show has a verdict. In
// the result frame the picture spans both rows of the first column; the empty label and the
// message stand one below the other in the second.
HRESULT KDNInfoListDialog::Build() {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::Build");
  // The editor grows with the window: the dialog's and the frame's first row
  // and column take the extra room.
  SetGridRowResizable(0, 1);
  SetGridColumnResizable(0, 1);
  CATDlgFrame* pFrame = new CATDlgFrame(this, CATString(InfoListText("KDNInfoListDialog.FrameTitle").ConvertToChar()), 1);
  pFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  pFrame->SetGridRowResizable(0, 1);
  pFrame->SetGridColumnResizable(0, 1);
  m_pInformationList = new CATDlgEditor(pFrame, "InformationList", 0x04080000);
  m_pInformationList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pInformationList->SetVisibleTextHeight(10);
  m_pInformationList->SetVisibleTextWidth(80);
  CATDlgFrame* pResultFrame = new CATDlgFrame(pFrame, "ResultFrame", 0x000C0001);
  pResultFrame->SetGridConstraints(1, 0, 1, 1, 0x62);
  CATDlgFrame* pPictureFrame = new CATDlgFrame(pResultFrame, "ResultPictureFrame", 0x000C0001);
  pPictureFrame->SetGridConstraints(0, 0, 1, 2, 0x7E);
  m_pStatusPictureLabel = new CATDlgLabel(pPictureFrame, "ActionResultPicture", 0x00080000);
  // Only a starting value, hidden right below; Show sets the icon that fits the verdict.
  m_pStatusPictureLabel->SetIconName("ActionResult_Success");
  m_pStatusPictureLabel->SetGridConstraints(0, 0, 1, 1, 0x62);
  m_pStatusPictureLabel->SetVisibility(CATDlgHide);
  CATDlgFrame* pEmptyFrame = new CATDlgFrame(pResultFrame, "ActionResultEmptyFrame", 0x000C0001);
  pEmptyFrame->SetGridConstraints(0, 1, 1, 1, 0x62);
  m_pStatusEmptyLabel = new CATDlgLabel(pEmptyFrame, "ActionResultEmpty", 0x00080000);
  m_pStatusEmptyLabel->SetGridConstraints(0, 0, 1, 1, 0x62);
  // Stays hidden: Show makes only the picture and the message visible.
  m_pStatusEmptyLabel->SetVisibility(CATDlgHide);
  CATDlgFrame* pMessageFrame = new CATDlgFrame(pResultFrame, "ActionResultMessageFrame", 0x000C0001);
  pMessageFrame->SetGridConstraints(1, 1, 1, 1, 0x62);
  m_pStatusMessageLabel = new CATDlgLabel(pMessageFrame, "ActionResultMessage", 0x00080000);
  m_pStatusMessageLabel->SetGridConstraints(0, 0, 1, 1, 0x62);
  m_pStatusMessageLabel->SetVisibility(CATDlgHide);

  // The dialog's close and the window's close lead to the same callback, so the session object is
  // told in either case.
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCLOSENotification(),
                                         static_cast<CATCommandMethod>(&KDNInfoListDialog::OnWindowCloseCallback),
                                         nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         static_cast<CATCommandMethod>(&KDNInfoListDialog::OnWindowCloseCallback),
                                         nullptr));
  KDN_RETURN_OK;
}

// The type picks the section. An unknown type lands among the internal errors and raises no flag
// here; Show raises the error flag once that list has entries.
HRESULT KDNInfoListDialog::AddMessage(const CATUnicodeString& usText, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddMessage");
  Section iSection = InternalErrors;
  if (iType == KDN_MESSAGE_TYPE_ERROR) {
    // Set before the duplicate test, so an error that is not listed again still counts for the
    // verdict.
    m_bHasErrors = true;
    // A text that already stands among the SOAP errors is not repeated as a user error. The SOAP
    // error has to be added first for this to take effect.
    if (List(SoapResponseErrors).Contains(usText)) KDN_RETURN_OK;
    iSection = UserErrors;
  } else if (iType == KDN_MESSAGE_TYPE_WARNING) {
    m_bHasWarnings = true;
    iSection = UserWarnings;
  } else if (iType == KDN_MESSAGE_TYPE_INFORMATION) {
    iSection = UserInformations;
  }
  List(iSection).AppendUnique(usText);
  KDN_RETURN_OK;
}

// The class of the message picks the section, and a class that is none of the three goes to the
// internal errors. The message is not released here, so the caller keeps its reference.
HRESULT KDNInfoListDialog::AddMessage(CATError* pMessage, unsigned char bAsOneEntry) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddMessage");
  KDN_CHECK_ASSERT(pMessage != NULL);
  const CATUnicodeString usText = KDNErrorUtil::UserText(pMessage);
  Section iSection = InternalErrors;
  if (pMessage->IsAKindOf(KDNError::ClassName())) {
    m_bHasErrors = true;
    iSection = UserErrors;
  } else if (pMessage->IsAKindOf(KDNWarning::ClassName())) {
    m_bHasWarnings = true;
    iSection = UserWarnings;
  } else if (pMessage->IsAKindOf(KDNInformation::ClassName())) {
    iSection = UserInformations;
  }
  // As one entry the text keeps its line breaks in the list; they are turned into blanks only for
  // the editor.
  if (bAsOneEntry) {
    List(iSection).AppendUnique(usText);
    KDN_RETURN_OK;
  }
  KDN_TRACE("KDNInfoListDialog::AddMessage -> ", usText);
  CATListValCATUnicodeString Pieces;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usText, "\n", &Pieces), "KDNStringUtil::ConvertStringToList");
  // Duplicates are tested piece by piece: a text of the lines "A", "B", "A" adds two entries, A
  // and B.
  for (int i = 1; i <= Pieces.Size(); i++) List(iSection).AppendUnique(Pieces[i]);
  KDN_RETURN_OK;
}

// An unknown class gives both a failure and the type error. AddMessageFromPdm relies on that: it
// forgets the failure and goes on with the type.
HRESULT KDNInfoListDialog::GetMessageType(CATError* pError, KDNMessageType* pMessageType) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::GetMessageType");
  KDN_CHECK_ASSERT(pError != NULL);
  KDN_CHECK_ASSERT(pMessageType != NULL);
  if (pError->IsAKindOf(KDNInformation::ClassName())) {
    *pMessageType = KDN_MESSAGE_TYPE_INFORMATION;
  } else if (pError->IsAKindOf(KDNWarning::ClassName())) {
    *pMessageType = KDN_MESSAGE_TYPE_WARNING;
  } else if (pError->IsAKindOf(KDNError::ClassName())) {
    *pMessageType = KDN_MESSAGE_TYPE_ERROR;
  } else {
    *pMessageType = KDN_MESSAGE_TYPE_ERROR;
    KDN_TRACE("KDNInfoListDialog::GetMessageType -> message '", pError->GetNLSMessage(), "' has the invalid type '",
              pError->IsA(), "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoListDialog::AddMessagesFromPdm(const CATListValKDNPdmMessage& PdmMessages,
                                              unsigned char bAllowDuplicates, unsigned char bSkipInformations) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddMessagesFromPdm");
  if (PdmMessages.Size() == 0) KDN_RETURN_OK;
  KDNInfoListEntries& Texts = *m_MessagesFromPdm;
  // Tells afterwards whether the batch added anything and where it begins. With 3 entries before
  // and 2 added, the empty line goes in at 4 and the messages end at 5 and 6; a batch that was
  // skipped whole leaves no empty line. The raw messages get no such line, so the two lists do not
  // match index for index.
  const int iBefore = Texts.Size();
  for (int i = 1; i <= PdmMessages.Size(); i++)
    KDN_CHECK_HR(AddMessageFromPdm(PdmMessages[i], bAllowDuplicates, bSkipInformations), "AddMessageFromPdm");
  // The batch is set apart from the one before it.
  if (Texts.Size() > iBefore) Texts.InsertAt(iBefore + 1, "");
  KDN_RETURN_OK;
}

HRESULT KDNInfoListDialog::AddMessageFromPdm(const KDNPdmMessage& PdmMessage, unsigned char bAllowDuplicates,
                                             unsigned char bSkipInformations) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddMessageFromPdm");
  CATError* pXError = KDNMessageUtil::MessageFromPdm(PdmMessage);
  // Without a converted message there is nothing to list, and that is no failure.
  if (!pXError) {
    KDN_TRACE("pXError == NULL, returning!");
    KDN_RETURN_OK;
  }
  // Overwritten by GetMessageType even when that fails, so a message of unknown class is handled
  // as an error and not as an information.
  KDNMessageType iType = KDN_MESSAGE_TYPE_INFORMATION;
  const HRESULT hrType = GetMessageType(pXError, &iType);
  if (FAILED(hrType)) {
    KDN_CHECK_HR_TRACE(hrType, "GetMessageType");
    KDNErrorUtil::ForgetError(hrType);
  }
  // Taken before the release, since the message must not be used after it.
  const CATUnicodeString usText = pXError->GetNLSMessage();
  pXError->Release();
  // The flags are raised before the tests below, so a warning or error dropped as a duplicate
  // still shapes the verdict.
  if (iType == KDN_MESSAGE_TYPE_WARNING) m_bHasWarnings = true;
  if (iType == KDN_MESSAGE_TYPE_ERROR) m_bHasErrors = true;
  if (bSkipInformations && iType == KDN_MESSAGE_TYPE_INFORMATION) {
    KDN_TRACE("skipping the information message '", usText, "'");
    KDN_RETURN_OK;
  }
  // The text and the raw message are stored together, so GetPdmMessages returns just the messages
  // that were accepted here.
  if (bAllowDuplicates || !m_MessagesFromPdm->Contains(usText)) {
    m_MessagesFromPdm->Append(usText);
    m_PdmMessages.Append(PdmMessage);
  }
  KDN_RETURN_OK;
}

// Raises no flag by itself; Show raises the error flag when this list is not empty.
HRESULT KDNInfoListDialog::AddSoapResponseError(const CATUnicodeString& usText) {
  List(SoapResponseErrors).AppendUnique(usText);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddDownloadedFile(const CATUnicodeString& usFileName) {
  List(DownloadedFiles).AppendUnique(usFileName);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddCouldNotDownloadFile(const CATUnicodeString& usFileName,
                                                   const CATUnicodeString& usReason) {
  // The whole entry is compared, reason included: the same file with two different reasons is
  // listed twice, once for each.
  List(CouldNotDownloadFiles).AppendUnique(InfoListNameWithReason(usFileName, usReason, " ( ", " )"));
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddFileOpenedInCatia(const CATUnicodeString& usFileName) {
  List(FilesOpenedInCatia).AppendUnique(usFileName);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddFileOpenedInCatiaAndOutdated(const CATUnicodeString& usFileName) {
  List(FilesOpenedInCatiaAndOutdated).AppendUnique(usFileName);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddDocumentCouldNotBeSaved(const CATUnicodeString& usDocumentName) {
  // Show counts such a document as a warning, whereas GetMessages hands it out among the errors.
  List(DocumentsCouldNotBeSaved).AppendUnique(usDocumentName);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddUploadedFile(const CATUnicodeString& usFileName) {
  List(UploadedFiles).AppendUnique(usFileName);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddFileUploadFailed(const CATUnicodeString& usFileName, const CATUnicodeString& usReason) {
  // Compared by name alone, because the listed entry also carries the reason. The first reason
  // wins: "a.CATPart" reported as "locked" and later as "no space" stays "a.CATPart (locked)".
  if (m_pUploadFailedNames->Contains(usFileName)) KDN_RETURN_OK;
  m_pUploadFailedNames->Append(usFileName);
  List(UploadFailedFiles).Append(InfoListNameWithReason(usFileName, usReason, " (", ")"));
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddUpdatedPdmNode(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddUpdatedPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usDescription, usNlsClassName;
  KDN_CHECK_HR(spIPdmNode->GetDescriptionString(&usDescription, FALSE), "spIPdmNode->GetDescriptionString");
  KDN_CHECK_HR(KDNSchemaUtil::GetNlsClassName(spIPdmNode, &usNlsClassName), "KDNSchemaUtil::GetNlsClassName");
  // The description "Bolt" and the class "Part" give "Bolt  (Part)". Nodes that agree in both
  // share one entry.
  CATUnicodeString usEntry = usDescription;
  usEntry += "  (";
  usEntry += usNlsClassName;
  usEntry += ")";
  List(UpdatedPdmNodes).AppendUnique(usEntry);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddPdmNodeUpdateFailed(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usReason) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddPdmNodeUpdateFailed");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usEntry;
  KDN_CHECK_HR(spIPdmNode->GetDescriptionString(&usEntry, FALSE), "spIPdmNode->GetDescriptionString");
  // The reason is part of the compared entry, so a node that fails for two reasons appears twice.
  usEntry += ": ";
  usEntry += usReason;
  List(FailedPdmNodeUpdates).AppendUnique(usEntry);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddUploadedFile(const CATBaseUnknown_var& spCatiaFilePdmNode) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddUploadedFile");
  const KDNIPdmNode_var spIPdmNodeOnCatiaFileNode(spCatiaFilePdmNode);
  // The pointer is null when the object passed in is no PDM node; the check then ends the call
  // before anything is added.
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  CATUnicodeString usPdmObjName;
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(spIPdmNodeOnCatiaFileNode, nullptr, &usPdmObjName),
               "KDNInfoUtil::GetPdmFileObjInfo");
  // Goes through the variant taking a name, so a file reported by node and by name is listed once.
  return AddUploadedFile(usPdmObjName);
}
HRESULT KDNInfoListDialog::AddFileUploadFailed(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddFileUploadFailed");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFile);
  CATUnicodeString usCatiaFileName;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnCatiaFile, &usCatiaFileName, nullptr,
                                                            nullptr, nullptr, nullptr, FALSE, nullptr),
               "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
  // The empty reason yields the bare file name. If the file is already listed with a reason, that
  // entry stays as it is.
  return AddFileUploadFailed(usCatiaFileName, CATUnicodeString());
}
HRESULT KDNInfoListDialog::AddNecessaryPdmActions(KDNSynchronizePartState* pSynchronizePartState,
                                                  unsigned char bIncludeNonBomActions) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddNecessaryPdmActions");
  KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
  unsigned char bNeedsPdmUpdate = FALSE;
  CATListValCATUnicodeString Actions;
  KDN_CHECK_HR(pSynchronizePartState->NeedsPdmUpdate(bIncludeNonBomActions, &bNeedsPdmUpdate, &Actions, nullptr, FALSE),
               "SynchronizePartState.NeedsPdmUpdate");
  // Without a needed update no heading is written either.
  if (!bNeedsPdmUpdate) KDN_RETURN_OK;
  // The block is added with Append and not AppendUnique: an empty line or an action that an
  // earlier part already brought in would otherwise be missing from this one. Two actions for part
  // P1 add four entries: the empty line, the heading with "P1" and the two actions.
  KDNInfoListEntries& Informations = List(UserInformations);
  Informations.Append("");
  CATUnicodeString usHeading = InfoListText("PartNumber");
  usHeading.Append(" \"");
  usHeading.Append(pSynchronizePartState->GetPartNumber());
  usHeading.Append("\":");
  Informations.Append(usHeading);
  for (int i = 1; i <= Actions.Size(); i++) Informations.Append(Actions[i]);
  KDN_RETURN_OK;
}

HRESULT KDNInfoListDialog::AddInvalidAuxPsnNodeForSync(const CATUnicodeString& usText1,
                                                       const CATUnicodeString& usText2,
                                                       const CATListValCATUnicodeString& iTexts) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::AddInvalidAuxPsnNodeForSync");
  // Only the text of the message is kept and the message is released here. A null result means
  // there is nothing to report, and equal texts are listed each time.
  CATError* pInformation = KDNMessageUtil::AddInvalidAuxPsnNodeForSync(usText1, usText2, iTexts);
  if (!pInformation) KDN_RETURN_OK;
  List(UserInformations).Append(pInformation->GetNLSMessage());
  pInformation->Release();
  KDN_RETURN_OK;
}

HRESULT KDNInfoListDialog::AddDeletedNode(const CATUnicodeString& usNodeName) {
  List(DeletedNodes).AppendUnique(usNodeName);
  KDN_RETURN_OK;
}
HRESULT KDNInfoListDialog::AddCouldNotDeleteNode(const CATUnicodeString& usNodeName, const CATUnicodeString& usReason) {
  // Same rule as for failed uploads: the name alone is compared, and the first reason stays.
  if (m_pNotDeletedNames->Contains(usNodeName)) KDN_RETURN_OK;
  m_pNotDeletedNames->Append(usNodeName);
  CATUnicodeString usEntry = usNodeName;
  usEntry += " ";
  usEntry += usReason;
  List(NodesNotDeleted).Append(usEntry);
  KDN_RETURN_OK;
}

void KDNInfoListDialog::Empty() {
  for (int i = 0; i < SectionCount; i++) List(static_cast<Section>(i)).RemoveAll();
  // The name lists have to be emptied with the sections. Otherwise a file that fails again in the
  // next action would pass for a duplicate and never be listed.
  m_pUploadFailedNames->RemoveAll();
  m_pNotDeletedNames->RemoveAll();
  m_PdmMessages.RemoveAll();
  m_bHasWarnings = false;
  m_bHasErrors = false;
  // Marks the start of a new collection. The editor's text and the last verdict are not touched by
  // emptying.
  m_iCollectionNumber = ++NewestListNumber();
}

// Any entry counts, an empty line included. The second pass over the lists serves only the trace,
// so it is skipped when tracing is off.
void KDNInfoListDialog::IsEmpty(bool* pbIsEmpty) {
  if (!pbIsEmpty) return;
  *pbIsEmpty = true;
  for (int i = 0; i < SectionCount; i++)
    if (List(static_cast<Section>(i)).Size() > 0) *pbIsEmpty = false;
  if (*pbIsEmpty || !KDNDebugUtil::IsTraceOn()) return;
  KDN_TRACE_LINE("KDNInfoListDialog::IsEmpty -> *pbIsEmpty = FALSE:");
  for (int i = 0; i < SectionCount; i++) KDNTraceUtil::PrintStringList(List(static_cast<Section>(i)).Entries());
}

// Hands out the entries as stored, with their line breaks, unlike the lines for the editor. A null
// output is ignored, so a caller of GetMessages can pass null for a group it does not want.
void KDNInfoListDialog::AppendSection(Section iSection, CATListValCATUnicodeString* pOutput) const {
  const KDNInfoListEntries& Entries = List(iSection);
  if (!pOutput || Entries.Size() == 0) return;
  pOutput->Append(InfoListText(s_Sections[iSection].pcKey));
  for (int i = 1; i <= Entries.Size(); i++) pOutput->Append(Entries.Entries()[i]);
  if (s_Sections[iSection].pcTrailerKey) pOutput->Append(InfoListText(s_Sections[iSection].pcTrailerKey));
  pOutput->Append("");
}

// Appends to the given lists without clearing them. Downloaded files, files opened in CATIA,
// outdated ones and failed downloads belong to no group here; they are seen only in the dialog and
// its lines.
HRESULT KDNInfoListDialog::GetMessages(CATListValCATUnicodeString* pSoapResponseErrors,
                                       CATListValCATUnicodeString* pUserErrors,
                                       CATListValCATUnicodeString* pUserWarnings,
                                       CATListValCATUnicodeString* pUserInformations, bool* pbHasWarnings,
                                       bool* pbHasErrors) {
  AppendSection(UserWarnings, pUserWarnings);
  for (Section iSection : {UserInformations, MessagesFromPdm, UpdatedPdmNodes, UploadedFiles, DeletedNodes})
    AppendSection(iSection, pUserInformations);
  for (Section iSection :
       {FailedPdmNodeUpdates, UploadFailedFiles, NodesNotDeleted, UserErrors, DocumentsCouldNotBeSaved, InternalErrors})
    AppendSection(iSection, pUserErrors);
  AppendSection(SoapResponseErrors, pSoapResponseErrors);
  // The flags as they stand now. Show also derives them from the filled lists, so they can differ
  // before and after it.
  if (pbHasWarnings) *pbHasWarnings = m_bHasWarnings;
  if (pbHasErrors) *pbHasErrors = m_bHasErrors;
  return S_OK;
}

HRESULT KDNInfoListDialog::GetPdmMessages(CATListValKDNPdmMessage* pPdmMessages) {
  KDN_CHECK_ASSERT(pPdmMessages);
  // Appended to what the caller's list already holds; the dialog keeps its own.
  for (int i = 1; i <= m_PdmMessages.Size(); i++) pPdmMessages->Append(m_PdmMessages[i]);
  KDN_RETURN_OK;
}

HRESULT KDNInfoListDialog::GetFilesUploadFailed(CATListValCATUnicodeString* pFiles) {
  if (!pFiles) KDN_RETURN_OK;
  // These are the listed entries, so a reason comes along in brackets after the file name.
  for (int i = 1; i <= List(UploadFailedFiles).Size(); i++) pFiles->Append(List(UploadFailedFiles).Entries()[i]);
  KDN_RETURN_OK;
}

// Equals the number of different file names, since AddFileUploadFailed lists a name once.
int KDNInfoListDialog::GetNumUploadFailed() { return List(UploadFailedFiles).Size(); }

// Delivers the lines Show would write, without needing the editor, so it also works before Build.
void KDNInfoListDialog::GetShownLines(CATListValCATUnicodeString* pLines) const {
  if (!pLines) return;
  for (int i = 0; i < SectionCount; i++)
    InfoListDialogLines(List(static_cast<Section>(i)), s_Sections[i].pcKey, s_Sections[i].pcTrailerKey, *pLines);
}

HRESULT KDNInfoListDialog::AddDialogLines(const KDNInfoListEntries& iList, const char* pcHeadingKey,
                                          const char* pcTrailerKey) {
  KDN_CHECK_ASSERT(m_pInformationList != NULL);
  CATListValCATUnicodeString Lines;
  InfoListDialogLines(iList, pcHeadingKey, pcTrailerKey, Lines);
  // The index -1 appends at the end, so the order of the calls is the order on the screen.
  for (int i = 1; i <= Lines.Size(); i++) m_pInformationList->SetLine(Lines[i], -1);
  KDN_RETURN_OK;
}

// Settles the flags from the lists, rewrites the editor and only then sets the verdict. Calling it
// again is possible, as the editor is cleared first.
void KDNInfoListDialog::Show() {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::Show");
  // While showing is disabled, the flags, the text and the last verdict stay unchanged.
  if (m_bShowDialogDisabled) return;
  // Covers the errors that were added without raising the flag, such as SOAP errors and messages
  // of unknown class.
  if (List(InternalErrors).Size() > 0 || List(UserErrors).Size() > 0 || List(SoapResponseErrors).Size() > 0) {
    m_bHasErrors = true;
    // An update that failed cannot be started again from its parameters
    // dialog as it stands.
    KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
    const HRESULT hr = KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog);
    // The lookup may fail simply because no such dialog is open, so its error is dropped and the
    // button is left alone.
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && pUpdateParamsDialog) pUpdateParamsDialog->DisableUpdateButton();
  }
  // Failed updates, uploads and deletions count only as warnings here. They lead to a failure
  // verdict only if an error was reported as well.
  for (Section iSection : {UserWarnings, FailedPdmNodeUpdates, UploadFailedFiles, NodesNotDeleted,
                           CouldNotDownloadFiles, DocumentsCouldNotBeSaved, FilesOpenedInCatia,
                           FilesOpenedInCatiaAndOutdated})
    if (List(iSection).Size() > 0) m_bHasWarnings = true;
  // A failure from here on is shown as any caught one; what was written
  // stays in the editor.
  const auto ShowFailure = [](const char* pcCondition) {
    // AssertionFailedReturn provides the HRESULT under which the matching last error is fetched
    // and then prompted.
    CATError* pError =
        CATError::CATGetLastError(KDNErrorUtil::AssertionFailedReturn(pcCondition, __FILE__, __LINE__));
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  };
  // The editor exists only after Build; without it the failure is prompted and no verdict is set.
  if (!m_pInformationList) {
    ShowFailure("m_pInformationList != NULL");
    return;
  }
  // All sections are written anew below, so without this a second Show would repeat the earlier
  // lines.
  m_pInformationList->ClearLine();
  SetVisibility(CATDlgShow);
  for (int i = 0; i < SectionCount; i++) {
    const HRESULT hr = AddDialogLines(List(static_cast<Section>(i)), s_Sections[i].pcKey, s_Sections[i].pcTrailerKey);
    // One section that cannot be written is traced and left out; the following ones are still
    // shown.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNInfoListDialog::Show -> AddDialogLines(", s_Sections[i].pcListName, ") !");
    }
  }
  // Opened at its end: the newest entries are the ones in view.
  const int iEditorLines = m_pInformationList->GetLineCount();
  m_pInformationList->SetFirstLine(iEditorLines);
  KDN_TRACE("KDNInfoListDialog::Show -> LineCount:", iEditorLines, ", FirstLine:", m_pInformationList->GetFirstLine());

  // Tested only after the text was written, so the messages are visible even if the verdict cannot
  // be. In that case its icon and number keep their former values.
  if (!m_pStatusPictureLabel) {
    ShowFailure("m_pStatusPictureLabel != NULL");
    return;
  }
  if (!m_pStatusMessageLabel) {
    ShowFailure("m_pStatusMessageLabel != NULL");
    return;
  }
  // Errors outrank warnings: with both flags set the verdict is a failure. The key below follows
  // the same order, so picture and text agree.
  const char* pcIcon = m_bHasErrors     ? "ActionResult_Failure"
                       : m_bHasWarnings ? "ActionResult_SuccessWithWarnings"
                                        : "ActionResult_Success";
  const char* pcVerdictKey = m_bHasErrors     ? "KDNUI.ActionResult_Failure"
                             : m_bHasWarnings ? "KDNUI.ActionResult_SuccessWithWarnings"
                                              : "KDNUI.ActionResult_Success";
  m_VerdictIcon = pcIcon;
  // Taken from the counter that also numbers the collections, so the order of events can be read
  // off. A first dialog gets 1, its verdict 2, and emptying it afterwards starts collection 3.
  m_iVerdictNumber = ++NewestListNumber();
  m_pStatusPictureLabel->SetIconName(pcIcon);
  // The icon's name is passed as the default text, used when the catalogue lacks the key.
  m_pStatusMessageLabel->SetTitle(CATMsgCatalog::BuildMessage("KDNUI", pcVerdictKey, nullptr, 0, pcIcon));
  m_pStatusPictureLabel->SetVisibility(CATDlgShow);
  m_pStatusMessageLabel->SetVisibility(CATDlgShow);
}

void KDNInfoListDialog::OnWindowCloseCallback(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNInfoListDialog::OnWindowCloseCallback");
  // The last use of a member in this method. The session object ends the dialog below, so nothing
  // after that may rely on this object.
  if (m_pInformationList) m_pInformationList->ClearLine();
  // The session object forgets the dialog and ends it; a failure on the way
  // is an internal error, shown as any caught one.
  CATTry {
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR_THROW(spIGlobal);
    KDN_CHECK_HR_THROW(spIGlobal->DeleteInfoListDialog(), "spIGlobal->DeleteInfoListDialog");
  }
  // Caught here so that no exception leaves the callback into the dialog framework that called it.
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}
