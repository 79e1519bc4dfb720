// The dialog of the parameters of an update: the output, the results of the
// jobs, the overall result and the lookups of a job line.

#include "KDNUpdateParamsDialog.h"

#include "CATCSO.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "CATRscCatalog.h"
#include "CATPathElement.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIGlobal.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNISynchronizePartManager.h"
#include "KDNInfoListDialog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <utility>

namespace {

// Looks up a text of this dialog's own message catalog. The last argument is the default text,
// here empty, so a missing key yields no visible placeholder.
CATUnicodeString UpdOutText(const char* iKey) {
  return CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", iKey, nullptr, 0, "");
}

// A message text as one output line: its line breaks become blanks.
CATUnicodeString UpdOutOneLine(const CATUnicodeString& usText) {
  // Works on a copy, so the caller's text keeps its line breaks. The text "a\nb" becomes "a b",
  // which takes one editor line and keeps the stored line indexes countable.
  CATUnicodeString usLine = usText;
  usLine.ReplaceAll("\n", " ");
  return usLine;
}

// A setting that reads pcValue, in any letter case (as the run's other
// switches read).
bool UpdOutSettingIs(const char* pcName, const char* pcValue) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcName, &usValue) && usValue.Compare(pcValue) != 0;
}

// Reads a number from a cell or resource text through atoi: leading digits count, and a text
// without any digits gives 0. Callers therefore treat 0 as "nothing usable" and check the range
// themselves.
int UpdOutNumber(const CATUnicodeString& usText) {
  return std::atoi(usText.ConvertToChar());
}

// Sixteen bytes are enough for a 32-bit int: the longest text, "-2147483648", takes 11 characters
// and the terminator.
CATUnicodeString UpdOutDecimal(int i) {
  char Number[16];
  std::snprintf(Number, sizeof Number, "%d", i);
  return Number;
}

// The document file names of the run's successfully updated nodes.
std::unordered_set<CATUnicodeString> UpdOutUploadedFiles(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr) {
  // A missing manager or a missing table gives an empty set, so the caller needs no check of its
  // own. A node whose file name cannot be read is left out.
  std::unordered_set<CATUnicodeString> Files;
  if (!spIUpdatePdmMgr) return Files;
  const CATHashTabKDNHashTablePsnNodeForUpdateValue* pUpdated = spIUpdatePdmMgr->GetSuccessfullyUpdatedPsnNodesPtr();
  if (!pUpdated) return Files;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = pUpdated->Next(iPosition)) {
    CATUnicodeString usFileName;
    if (SUCCEEDED(pValue->GetValue().GetDocumentFileInformation(nullptr, &usFileName)))
      Files.insert(std::move(usFileName));
  }
  CATError::CATCleanLastError();
  return Files;
}

// Whether the run has a successfully updated node with a document file
// name: whether the set above would hold any name.
bool UpdOutAnyUploadedFile(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr) {
  // Walks the same table with the same test as UpdOutUploadedFiles but stops at the first hit, so
  // no set is built just for a yes or no. A change to the test in one of the two functions belongs
  // in the other as well.
  if (!spIUpdatePdmMgr) return false;
  const CATHashTabKDNHashTablePsnNodeForUpdateValue* pUpdated = spIUpdatePdmMgr->GetSuccessfullyUpdatedPsnNodesPtr();
  if (!pUpdated) return false;
  bool bAny = false;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = pUpdated->Next(iPosition)) {
    CATUnicodeString usFileName;
    if (SUCCEEDED(pValue->GetValue().GetDocumentFileInformation(nullptr, &usFileName))) {
      bAny = true;
      break;
    }
  }
  CATError::CATCleanLastError();
  return bAny;
}

// A boolean information attribute read as given ("not given" when it
// cannot be read).
bool UpdOutInfoAttr(const KDNIPdmObjNode_var& spIPdmObjNode, const char* pcName, bool* pbValue) {
  // On each path that returns false, *pbValue is left untouched, so the value the caller put there
  // acts as the default.
  KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  if (!spIPdmNode) return false;
  CATBoolean bValue = FALSE, bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(pcName, &bValue, FALSE, &bExists);
  if (FAILED(hr)) {
    CATError::CATCleanLastError();
    return false;
  }
  if (!bExists) return false;
  *pbValue = bValue != 0;
  return true;
}

// Whether the server passes over the product's job: its part, or without
// part its file, is a reconnected standard part, or the file is one the user
// may not edit.
bool UpdOutPassedOverByServer(const CATIProduct_var& spIProduct) {
  // The links to the PDM nodes are asked for first. A product without the link interface, with a
  // failed query or without corresponding nodes is not passed over.
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  bool bPassedOver = false;
  if (!!spILinkToKdn &&
      SUCCEEDED(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPart,
                                                         &spIPdmObjNodeOnFile)) &&
      bExist) {
    // These are the defaults for attributes that are not given: not a reconnected standard part,
    // and editable. An absent KdnIsEditAllowed therefore never marks the job as passed over.
    bool bReconnectedStd = false, bEditAllowed = true;
    if (!!spIPdmObjNodeOnPart) {
      (void)UpdOutInfoAttr(spIPdmObjNodeOnPart, "KdnReconnectedStd", &bReconnectedStd);
    } else if (!!spIPdmObjNodeOnFile) {
      (void)UpdOutInfoAttr(spIPdmObjNodeOnFile, "KdnReconnectedStd", &bReconnectedStd);
      // Edit permission is looked at only when there is no part node. With a part present,
      // KdnReconnectedStd of the part alone decides.
      if (UpdOutInfoAttr(spIPdmObjNodeOnFile, "KdnIsEditAllowed", &bEditAllowed) && !bEditAllowed) bPassedOver = true;
    }
    if (bReconnectedStd) bPassedOver = true;
  }
  return bPassedOver;
}

}  // namespace

// One counter for all dialogs of the session, kept as a function static. SetResultIcon raises it
// for each result it shows and stores the new value in its own dialog, so the dialog whose number
// equals the counter showed the latest result.
int& KDNUpdateParamsDialog::NewestNumber() {
  static int s_iNewest = 0;
  return s_iNewest;
}

// The tolerant way to write a line: without an editor the text is dropped silently. The line index
// -1 appends at the end.
void KDNUpdateParamsDialog::AppendOutputLine(const CATUnicodeString& usLine) {
  if (m_pUpdateTextDlgEditor) m_pUpdateTextDlgEditor->SetLine(usLine, -1);
}

// The strict counterpart of AppendOutputLine: a missing editor is reported to the caller as a
// failure.
HRESULT KDNUpdateParamsDialog::AddOutputLine(const CATUnicodeString& usLine) {
  KDN_CHECK_ASSERT(m_pUpdateTextDlgEditor != NULL);
  m_pUpdateTextDlgEditor->SetLine(usLine, -1);
  return S_OK;
}

// Lines are written in list order, and the first failure ends the loop, so the lines before it
// stay in the output.
HRESULT KDNUpdateParamsDialog::AddOutputLines(const CATListValCATUnicodeString& Lines) {
  for (int i = 1; i <= Lines.Size(); i++) KDN_CHECK_HR(AddOutputLine(Lines[i]), "AddOutputLine");
  return S_OK;
}

// Writes messages that belong to no job row: only the output and the overall result change, not
// the job list. Both out flags are optional and are reset first. Errors win over warnings: a list
// with one error and two warnings sets only the error flag.
HRESULT KDNUpdateParamsDialog::AddMessages(const CATListValKDNPdmMessage& Messages, CATBoolean* pbHasWarnings,
                                           CATBoolean* pbHasErrors) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::AddMessages");
  if (pbHasWarnings) *pbHasWarnings = FALSE;
  if (pbHasErrors) *pbHasErrors = FALSE;
  bool bWarnings = false, bErrors = false;
  for (int i = 1; i <= Messages.Size(); i++) {
    KDNPdmMessageType MessageType = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    KDN_CHECK_HR(Messages[i].GetMessageW(&usText, &MessageType), "PdmMessage.GetMessage");
    KDN_CHECK_ASSERT(MessageType != KDN_PDM_MESSAGE_TYPE_INVALID);
    // Written as it stands: a text from a response was decoded when it was
    // read, and a name inside one may itself hold "&lt;".
    KDNErrorUtil::ForgetError(AddOutputLine(usText));
    if (MessageType == KDN_PDM_MESSAGE_TYPE_WARNING) bWarnings = true;
    else if (MessageType == KDN_PDM_MESSAGE_TYPE_ERROR) bErrors = true;
    else if (MessageType != KDN_PDM_MESSAGE_TYPE_INFORMATION)
      KDN_TRACE("invalid message type ", static_cast<int>(MessageType));
  }
  // The member flag is set before the icon call because SetResultIcon may return early while the
  // synchronisation waits for the user. UpdateDialog reads the flag later and so still counts the
  // error.
  if (bErrors) {
    m_bOutputHasErrors = TRUE;
    SetResultIcon(RESULT_ERROR, FALSE, FALSE);
    if (pbHasErrors) *pbHasErrors = TRUE;
  } else if (bWarnings) {
    m_bOutputHasWarnings = TRUE;
    SetResultIcon(RESULT_WARNING, FALSE, FALSE);
    if (pbHasWarnings) *pbHasWarnings = TRUE;
  } else {
    // Also reached with an empty list or with information messages only. An earlier, worse result
    // is not forgotten, since SetResultIcon keeps the most severe state apart from the shown one.
    SetResultIcon(RESULT_SUCCESS, FALSE, FALSE);
  }
  return S_OK;
}

// Remembers in hidden column 10 where the row's messages begin, so that selecting the row can
// scroll there. It must run before the messages are appended: with 12 lines in the editor it
// stores "12", the zero-based index of the next line. Without an editor it stores "-1", which the
// reader takes as "no trace line".
void KDNUpdateParamsDialog::SetListItemTraceStartLineIndex(int iRow) {
  if (!m_pJobMultiList || iRow < 0) return;
  const int iLine = m_pUpdateTextDlgEditor ? m_pUpdateTextDlgEditor->GetLineCount() : -1;
  m_pJobMultiList->SetColumnItem(10, UpdOutDecimal(iLine), iRow, CATDlgDataModify);
}

// Writes one block of messages for a job row and derives the row's Result cell and the overall
// icon from the worst message. The two flags are only ever set to TRUE here, so a caller can pass
// the same pair to several calls and collect the outcome. With iRow -1 the text is still written,
// but no row is touched.
HRESULT KDNUpdateParamsDialog::WritePdmMessagesToEditor(const CATListValKDNPdmMessage& Messages, int iRow,
                                                        const CATUnicodeString& usSuccessText,
                                                        const CATUnicodeString& usWarningText,
                                                        const CATUnicodeString& usErrorText,
                                                        CATBoolean* pbUpdateHasWarning, CATBoolean* pbUpdateHasError) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::WritePdmMessagesToEditor");
  KDN_CHECK_ASSERT(pbUpdateHasWarning != NULL);
  KDN_CHECK_ASSERT(pbUpdateHasError != NULL);
  // Each call moves the row's start line to its own block, so after several calls for one row the
  // selection scrolls to the latest block.
  SetListItemTraceStartLineIndex(iRow);
  bool bFailed = false, bWarning = false;
  for (int i = 1; i <= Messages.Size(); i++) {
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    KDN_CHECK_HR(Messages[i].GetMessageW(&usText, &Type), "PdmMessage.GetMessage");
    AppendOutputLine(UpdOutOneLine(usText));
    // A message without a valid type counts as an error here, so that it cannot pass as a success.
    // AddMessages instead ends with a failure on such a message.
    if (Type == KDN_PDM_MESSAGE_TYPE_ERROR || Type == KDN_PDM_MESSAGE_TYPE_INVALID) bFailed = true;
    else if (Type == KDN_PDM_MESSAGE_TYPE_WARNING) bWarning = true;
  }
  // The blank line separates this block from the next one.
  AppendOutputLine(" ");
  int iState = RESULT_SUCCESS;
  const CATUnicodeString* pusCell = &usSuccessText;
  if (bFailed) {
    *pbUpdateHasError = TRUE;
    iState = RESULT_ERROR;
    pusCell = &usErrorText;
  } else if (bWarning) {
    *pbUpdateHasWarning = TRUE;
    iState = RESULT_WARNING;
    pusCell = &usWarningText;
  }
  if (m_pJobMultiList && iRow >= 0) {
    // A row is never judged better than it was: an earlier error or warning
    // of the same job stays.
    CATUnicodeString usOld;
    // The cell's text is itself the stored state, so the three texts must be the same catalog
    // texts on each call. Example: a cell that reads the error text keeps it when this block is
    // only a warning, while a cell that reads the warning text is replaced by an error.
    m_pJobMultiList->GetColumnItem(9, usOld, iRow);
    const bool bKeep = (usOld == usErrorText && iState != RESULT_ERROR) ||
                       (usOld == usWarningText && iState == RESULT_SUCCESS);
    if (!bKeep) m_pJobMultiList->SetColumnItem(9, *pusCell, iRow, CATDlgDataModify);
  }
  // The icon gets the state of this block, not the one kept in the cell. SetResultIcon does its
  // own bookkeeping of the worst state.
  SetResultIcon(iState, FALSE, FALSE);
  return S_OK;
}

// Writes the lines of one message kind that are not yet in the output. m_InfoListLinesWritten is
// shared by the refreshes during a run and the final output, which is what lets both read the same
// list without doubling its lines.
void KDNUpdateParamsDialog::AppendInfoListLines(const CATListValCATUnicodeString& Lines, int iKind, bool bSplit,
                                                bool* pbAny) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::AppendInfoListLines");
  *pbAny = false;
  // The empty line before a kind is held back until a new line turns up, so a refresh without news
  // adds nothing to the output.
  bool bHeaderWritten = false;
  for (int i = 1; i <= Lines.Size(); i++) {
    // What an earlier refresh wrote is not written again.
    std::u16string Key(1, static_cast<char16_t>(u'0' + iKind));
    // The kind is a one-character prefix of the key, so equal texts of different kinds stay apart:
    // "disk full" is "1disk full" as a warning and "2disk full" as an error. A kind above 9 would
    // no longer be a digit.
    Key += Lines[i].GetUnits();
    if (!m_InfoListLinesWritten.insert(Key).second) continue;
    *pbAny = true;
    if (!bHeaderWritten) {
      AppendOutputLine("");
      bHeaderWritten = true;
    }
    if (!bSplit) {
      AppendOutputLine(UpdOutOneLine(Lines[i]));
      continue;
    }
    CATListValCATUnicodeString Pieces;
    // With bSplit the text's own line breaks are kept as separate output lines. If the split
    // fails, the text is written as one line rather than lost, because its key is already
    // registered as written.
    if (FAILED(KDNStringUtil::ConvertStringToList(Lines[i], "\n", &Pieces))) {
      KDN_TRACE("KDNStringUtil::ConvertStringToList failed");
      CATError::CATCleanLastError();
      AppendOutputLine(UpdOutOneLine(Lines[i]));
      continue;
    }
    for (int k = 1; k <= Pieces.Size(); k++) AppendOutputLine(Pieces[k]);
  }
}

// Hands the messages of a node's design tables to the lines of those tables. iEntry counts from 1
// in the node list, while iRow counts from 0 in the job list and may be -1. On return
// *piCurrentRow is the last design table line that was found, or iRow when there was none; the
// caller uses it for the father's messages.
HRESULT KDNUpdateParamsDialog::WriteDesignTableMessages(int iEntry, int iRow, const CATListValKDNPdmMessage& Messages,
                                                        const CATUnicodeString& usSuccessText,
                                                        const CATUnicodeString& usWarningText,
                                                        const CATUnicodeString& usErrorText,
                                                        CATBoolean* pbUpdateHasWarning, CATBoolean* pbUpdateHasError,
                                                        int* piCurrentRow) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::WriteDesignTableMessages");
  KDN_CHECK_ASSERT(piCurrentRow != NULL);
  KDN_CHECK_ASSERT(iEntry >= 1 && iEntry <= m_NodesInJobMultiList.Size());
  *piCurrentRow = iRow;
  // The node as the run updated it knows the design tables it wrote.
  KDNPsnNodeForUpdate UpdatedNode(GetPdmUpdateContextIntf());
  const HRESULT hrUpdated = !!m_spIUpdatePdmMgr
                                ? m_spIUpdatePdmMgr->GetUpdatedPsnNodeForSync(m_NodesInJobMultiList[iEntry], &UpdatedNode)
                                : E_FAIL;
  // This is not reported as a failure: the caller passes the result through KDN_CHECK_HR, and an
  // error here would cut off the output of the remaining jobs.
  if (FAILED(hrUpdated)) {
    KDN_TRACE("the run has no updated node for job ", iEntry, ": its design tables' messages are not written");
    KDNErrorUtil::ForgetError(hrUpdated);
    return S_OK;
  }
  CATListValCATBaseUnknown_var DesignTablePdmNodes;
  CATListValCATUnicodeString DesignTableFileNames;
  KDN_CHECK_HR(UpdatedNode.GetDesignTableInformation(nullptr, &DesignTablePdmNodes, &DesignTableFileNames, nullptr),
               "UpdatedNode.GetDesignTableInformation");
  // The job's block: its own line and the lines after it that stand for the
  // same node, one per design table.
  const int iLineCount = m_pJobMultiList ? m_pJobMultiList->GetLineCount() : 0;
  // Row r is entry r + 1, so the row after iBlockEnd is entry iBlockEnd + 2. Example: with the
  // node's own line in row 4 and two design tables, entries 6 and 7 equal entry 5 and the block
  // ends at row 6.
  int iBlockEnd = iRow;
  if (iRow >= 0)
    while (iBlockEnd + 1 < iLineCount && iBlockEnd + 2 <= m_NodesInJobMultiList.Size() &&
           m_NodesInJobMultiList[iBlockEnd + 2] == m_NodesInJobMultiList[iEntry])
      iBlockEnd++;
  int iNext = 1;
  int iDesignTableRow = iRow;
  for (int d = 1; d <= DesignTablePdmNodes.Size(); d++) {
    // The design table's line: the next one of the block; when that names
    // another file, the block's line of this table's file; none when the
    // block has no line for it.
    iDesignTableRow = iDesignTableRow >= 0 && iDesignTableRow < iBlockEnd ? iDesignTableRow + 1 : -1;
    // iDesignTableRow keeps counting through the block while iTableRow may be corrected by file
    // name. With rows 5 and 6 in the block, the first table tries 5, the second 6, and a third
    // gets -1.
    int iTableRow = iDesignTableRow;
    if (iRow >= 0 && d <= DesignTableFileNames.Size()) {
      CATUnicodeString usLineFileName;
      if (iTableRow >= 0) m_pJobMultiList->GetColumnItem(0, usLineFileName, iTableRow);
      // The order of the tables need not match the order of the lines, so the file name in column
      // 0 has the last word. Only this node's block is searched: the same file may also stand
      // under another job.
      if (iTableRow < 0 || usLineFileName != DesignTableFileNames[d]) {
        iTableRow = -1;
        for (int r = iRow + 1; r <= iBlockEnd && iTableRow < 0; r++) {
          m_pJobMultiList->GetColumnItem(0, usLineFileName, r);
          if (usLineFileName == DesignTableFileNames[d]) iTableRow = r;
        }
      }
    }
    if (iTableRow >= 0) *piCurrentRow = iTableRow;
    KDNIPdmNode_var spIPdmNodeOnDesignTable(DesignTablePdmNodes[d]);
    KDN_CHECK_VAR(spIPdmNodeOnDesignTable);
    unsigned char bEditAllowed = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnDesignTable, &bEditAllowed, TRUE),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");
    // Messages are matched by order: each table that may be edited takes the next one, a table
    // that may not be edited takes none. With tables A, B, C of which B is not editable, message 1
    // goes to A and message 2 to C. Once the messages run out, the remaining tables get nothing.
    if (!bEditAllowed || iNext > Messages.Size()) continue;
    CATListValKDNPdmMessage One;
    One.Append(Messages[iNext++]);
    // Each table gets a list of one message, so its line is judged by its own message alone.
    KDN_CHECK_HR_TRACE(WritePdmMessagesToEditor(One, iTableRow, usSuccessText, usWarningText, usErrorText,
                                                pbUpdateHasWarning, pbUpdateHasError),
                       "WritePdmMessagesToEditor");
  }
  return S_OK;
}

// Refreshes the output from the information list without emptying it. UpdateOutputText later reads
// the same list, and the set of written lines keeps it from repeating what was shown here.
void KDNUpdateParamsDialog::AppendNewInfoListMessages() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::AppendNewInfoListMessages");
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDNIGlobal_var spIGlobal;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) && !!spIGlobal)
    (void)spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, FALSE);
  CATError::CATCleanLastError();
  if (!pInfoListDialog) return;
  CATListValCATUnicodeString SoapErrors, Errors, Warnings, Informations;
  KDN_CHECK_HR_TRACE(pInfoListDialog->GetMessages(&SoapErrors, &Errors, &Warnings, &Informations, nullptr, nullptr),
                     "pInfoListDialog->GetMessages");
  CATError::CATCleanLastError();
  bool bAny = false;
  // The kind numbers must be the same as in UpdateOutputText, since they are part of the key by
  // which a written line is recognised.
  AppendInfoListLines(Informations, 0, false, &bAny);
  AppendInfoListLines(Warnings, 1, false, &bAny);
  AppendInfoListLines(Errors, 2, false, &bAny);
  AppendInfoListLines(SoapErrors, 3, true, &bAny);
}

// Builds the output in a fixed order: part numbers of the jobs, failed uploads, then per job its
// own, its design tables' and its father's messages, and last the information list. The three
// flags are only set to TRUE, so the caller must initialise them. Messages are deleted from the
// nodes once handled, so a second call does not write them again.
HRESULT KDNUpdateParamsDialog::UpdateOutputText(CATBoolean* pbUpdateHasWarning, CATBoolean* pbUpdateHasError,
                                                CATBoolean* pbHasFileUploadError, unsigned char bEmptyPdmMessages) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::UpdateOutputText");
  KDN_CHECK_ASSERT(pbUpdateHasWarning != NULL);
  KDN_CHECK_ASSERT(pbUpdateHasError != NULL);
  KDN_CHECK_ASSERT(pbHasFileUploadError != NULL);
  // These texts are both written to the Result cells and compared with them later, so a row's
  // state is recognised by its text.
  const CATUnicodeString usSuccess = UpdOutText("JobMultiList.Result.Success");
  const CATUnicodeString usWarning = UpdOutText("JobMultiList.Result.Warning");
  const CATUnicodeString usError = UpdOutText("JobMultiList.Result.Error");
  const CATUnicodeString usSkip = UpdOutText("JobMultiList.Result.Skip");

  // The part numbers of the jobs: a father among them writes its own
  // messages.
  CATHashTabKDNHashTableStringValue JobPartNumbers(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                    100);
  // The table's values are its own, also when a step below ends the output.
  struct PartNumbersOwner {
    CATHashTabKDNHashTableStringValue* pTable;
    // Runs on each way out of the method. After the explicit RemoveAll further down it finds an
    // empty table.
    ~PartNumbersOwner() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(pTable, TRUE)); }
  } Owner{&JobPartNumbers};
  // The numbers are taken from the reference products. A job without a reference or with an empty
  // part number is left out of the table, and so cannot match a father.
  for (int i = 1; i <= m_NodesInJobMultiList.Size(); i++) {
    CATIProduct_var spIProductOnReference;
    if (FAILED(m_NodesInJobMultiList[i].GetReferenceNode(&spIProductOnReference)) || !spIProductOnReference) {
      CATError::CATCleanLastError();
      continue;
    }
    const CATUnicodeString usPartNumber = spIProductOnReference->GetPartNumber();
    if (usPartNumber.GetLengthInChar() > 0)
      KDN_CHECK_HR(KDNHtUtil::SetValue(usPartNumber, usPartNumber, &JobPartNumbers, 1), "KDNHtUtil::SetValue");
  }
  CATError::CATCleanLastError();

  // The failed uploads the information list names.
  KDNInfoListDialog* pInfoListDialog = nullptr;
  KDNIGlobal_var spIGlobal;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) && !!spIGlobal)
    (void)spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, FALSE);
  CATError::CATCleanLastError();
  if (!pInfoListDialog) KDN_TRACE("no information list");
  if (pInfoListDialog && pInfoListDialog->GetNumUploadFailed() >= 1) {
    *pbHasFileUploadError = TRUE;
    CATListValCATUnicodeString Failed;
    KDN_CHECK_HR_TRACE(pInfoListDialog->GetFilesUploadFailed(&Failed), "pInfoListDialog->GetFilesUploadFailed");
    CATError::CATCleanLastError();
    // The member list grows across calls. Locate gives 0 for a name that is not in the list, so a
    // file that failed twice is listed once.
    for (int i = 1; i <= Failed.Size(); i++)
      if (m_FilesUploadFailed.Locate(Failed[i]) == 0) m_FilesUploadFailed.Append(Failed[i]);
  }
  // Collected once before the loop, since building the set walks the whole table of updated nodes.
  const std::unordered_set<CATUnicodeString> Uploaded = UpdOutUploadedFiles(m_spIUpdatePdmMgr);

  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  bool bDrawingJob = false;
  // The node list and the job list are expected to run in step; the count guards the rows in case
  // the list has fewer lines.
  const int iLineCount = m_pJobMultiList ? m_pJobMultiList->GetLineCount() : 0;
  for (int i = 1; i <= m_NodesInJobMultiList.Size(); i++) {
    const KDNPsnNodeForUpdate& Node = m_NodesInJobMultiList[i];
    // Entry i is line i - 1; the lines of one node's design tables follow
    // its own and stand for the same node: each reads the outcome of that
    // node's job, its messages being written with the node's own line.
    const bool bDesignTableLine = i > 1 && Node == m_NodesInJobMultiList[i - 1];
    CATUnicodeString usFileName;
    (void)Node.GetDocumentFileInformation(nullptr, &usFileName);
    CATIProduct_var spIProduct;
    if (FAILED(Node.GetPsnNode(&spIProduct)) || !spIProduct) {
      CATError::CATCleanLastError();
      // A job without product is a drawing's when its own document is one.
      const int iLength = usFileName.GetLengthInChar();
      // Eleven is the length of ".CATDrawing"; the test with > asks for at least one character
      // before it. Example: "plan.CATDrawing" has 15 characters, and the 11 from position 4 are
      // the extension.
      if (iLength > 11 && usFileName.SubString(iLength - 11, 11) == ".CATDrawing") bDrawingJob = true;
      continue;
    }
    KDNIPsnNode_var spIPsnNode(spIProduct);
    if (!spIPsnNode) continue;
    // Example: entry 3 is row 2. When the job list has no such line, -1 lets the messages be
    // written without touching a cell.
    const int iRow = i - 1 < iLineCount ? i - 1 : -1;
    const bool bSkipped = spIPsnNode->GetSkippedAtUpdate() != 0;
    CATListValKDNPdmMessage Messages;
    // The node's messages went with its own line (and were deleted there).
    if (!bDesignTableLine)
      KDN_CHECK_HR_TRACE(spIPsnNode->GetMessagesFromPdm(&Messages), "spIPsnNode->GetMessagesFromPdm");
    if (Messages.Size() > 0) {
      KDN_CHECK_HR_TRACE(WritePdmMessagesToEditor(Messages, iRow, usSuccess, usWarning, usError, pbUpdateHasWarning,
                                                  pbUpdateHasError),
                         "WritePdmMessagesToEditor");
    }
    // The Result cell: success once the job's file was uploaded, the skip
    // text for a skipped job; a row that reads an error or a warning keeps
    // it, and nothing reads success before the upload. Whether the server
    // passed over the job (a reconnected standard part, a file the user may
    // not edit) is asked only for a row whose cell the answer can change: one
    // that does not read skipped already.
    if (iRow >= 0) {
      // The cell is read after the node's messages were written, so an error or warning set just
      // above is already seen here and kept.
      CATUnicodeString usOld;
      m_pJobMultiList->GetColumnItem(9, usOld, iRow);
      const bool bJudged = usOld == usError || usOld == usWarning;
      if (!bJudged) {
        // An uploaded file outranks the skip text: a row that read skipped turns to success once
        // its file is among the uploaded ones. The server question comes last in the condition, so
        // it is not asked for a job that is already flagged as skipped.
        if (!Uploaded.empty() && Uploaded.count(usFileName))
          m_pJobMultiList->SetColumnItem(9, usSuccess, iRow, CATDlgDataModify);
        else if (usOld != usSkip && (bSkipped || UpdOutPassedOverByServer(spIProduct)))
          m_pJobMultiList->SetColumnItem(9, usSkip, iRow, CATDlgDataModify);
      }
    }
    if (bDesignTableLine) {
      CATError::CATCleanLastError();
      continue;
    }
    // The design tables' messages go to the design tables' lines, which
    // follow the job's own.
    int iCurrentRow = iRow;
    CATListValKDNPdmMessage DesTabMessages;
    if (bUseDesignTables && SUCCEEDED(spIPsnNode->GetDesTabMessagesFromPdm(&DesTabMessages)) &&
        DesTabMessages.Size() > 0) {
      KDN_CHECK_HR(WriteDesignTableMessages(i, iRow, DesTabMessages, usSuccess, usWarning, usError,
                                            pbUpdateHasWarning, pbUpdateHasError, &iCurrentRow),
                   "WriteDesignTableMessages");
      // Deleted only after they were handed on, so that the next refresh does not write them a
      // second time.
      KDN_CHECK_HR_TRACE(spIPsnNode->DeleteDesTabMessagesFromPdm(), "spIPsnNode->DeleteDesTabMessagesFromPdm");
    }
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(spIPsnNode->DeleteMessagesFromPdm(), "spIPsnNode->DeleteMessagesFromPdm");

    // A father that is no job of its own writes its messages under the
    // current line: the job's, or its last design table's.
    CATIProduct_var spIProductOnFather;
    // Example: two jobs share a father that is not in the list. The father's messages are written
    // under the first job and then deleted, so the second job finds none and they appear once.
    if (SUCCEEDED(spIPsnNode->GetFatherProduct(&spIProductOnFather, FALSE, FALSE)) && !!spIProductOnFather) {
      const CATUnicodeString usFatherPartNumber = spIProductOnFather->GetPartNumber();
      CATUnicodeString usJobPartNumber;
      // A failing lookup is the wanted case here: the father's number is not among the jobs. A
      // father that is a job is left to its own pass of the loop, which writes its messages under
      // its own line.
      if (usFatherPartNumber.GetLengthInChar() > 0 &&
          FAILED(KDNHtUtil::GetValue(JobPartNumbers, usFatherPartNumber, &usJobPartNumber))) {
        KDNIPsnNode_var spIPsnNodeOnFather(spIProductOnFather);
        KDN_CHECK_VAR(spIPsnNodeOnFather);
        CATListValKDNPdmMessage FatherMessages;
        if (SUCCEEDED(spIPsnNodeOnFather->GetMessagesFromPdm(&FatherMessages)) && FatherMessages.Size() > 0) {
          KDN_CHECK_HR_TRACE(WritePdmMessagesToEditor(FatherMessages, iCurrentRow, usSuccess, usWarning, usError,
                                                      pbUpdateHasWarning, pbUpdateHasError),
                             "WritePdmMessagesToEditor");
          KDN_CHECK_HR_TRACE(spIPsnNodeOnFather->DeleteMessagesFromPdm(), "DeleteMessagesFromPdm");
        }
      }
    }
    // What the node's steps left as the last error goes with the node.
    CATError::CATCleanLastError();
  }
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&JobPartNumbers, TRUE), "KDNHashTableUtil::RemoveAll");

  if (!pInfoListDialog) return S_OK;
  // The information list's messages, each kind after an empty line; its
  // warnings and errors add to those of the jobs.
  CATListValCATUnicodeString SoapErrors, Errors, Warnings, Informations;
  bool bListWarnings = false, bListErrors = false;
  // The four lists are local copies of the messages, which is why the information list can be
  // emptied below and its texts still be written afterwards.
  KDN_CHECK_HR(pInfoListDialog->GetMessages(&SoapErrors, &Errors, &Warnings, &Informations, &bListWarnings,
                                            &bListErrors),
               "pInfoListDialog->GetMessages");
  if (bListWarnings) *pbUpdateHasWarning = TRUE;
  if (bListErrors) *pbUpdateHasError = TRUE;
  if (bEmptyPdmMessages) {
    // The messages are this dialog's now: the list is emptied and goes with
    // its window, which would otherwise stay open with nothing in it (the
    // next message of the session makes a fresh one).
    pInfoListDialog->Empty();
    // The pointer is cleared because the dialog behind it is deleted by the next call.
    pInfoListDialog = nullptr;
    const HRESULT hrDelete = spIGlobal->DeleteInfoListDialog();
    KDN_CHECK_HR_TRACE(hrDelete, "spIGlobal->DeleteInfoListDialog");
    KDNErrorUtil::ForgetError(hrDelete);
  }
  bool bAny = false;
  AppendInfoListLines(Informations, 0, false, &bAny);
  AppendInfoListLines(Warnings, 1, false, &bAny);
  // The flag follows the list itself, not the newly written lines: a warning that an earlier
  // refresh has already written still counts for the result.
  if (Warnings.Size() > 0) *pbUpdateHasWarning = TRUE;
  AppendInfoListLines(Errors, 2, false, &bAny);
  if (Errors.Size() > 0) *pbUpdateHasError = TRUE;
  AppendInfoListLines(SoapErrors, 3, true, &bAny);
  if (SoapErrors.Size() > 0) *pbUpdateHasError = TRUE;
  // The list is empty now: what it gets from here on is new, also a message
  // that reads as one written before (a retry that fails again).
  if (bEmptyPdmMessages) m_InfoListLinesWritten.clear();

  // A drawing's jobs all read the outcome of the run.
  if (m_pJobMultiList && bDrawingJob && m_NodesInJobMultiList.Size() > 0) {
    // The worst outcome of the whole run goes into all rows, and it replaces what the loop above
    // put there. Example: one error among three jobs makes all three read the error text.
    const CATUnicodeString& usCell = *pbUpdateHasError ? usError : *pbUpdateHasWarning ? usWarning : usSuccess;
    for (int iRow = 0; iRow < m_NodesInJobMultiList.Size() && iRow < iLineCount; iRow++)
      m_pJobMultiList->SetColumnItem(9, usCell, iRow, CATDlgDataModify);
  }
  return S_OK;
}

// Brings toolbar, output, overall result and retry button up to date. The three out pointers are
// optional. UpdateOutputText must come first, because the result is chosen from the flags it sets
// and from the flags AddMessages left in the dialog.
HRESULT KDNUpdateParamsDialog::UpdateDialog(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors,
                                            CATBoolean* pbPerformedSynchronizeOperations,
                                            unsigned char bEmptyPdmMessages, unsigned char bUpdateOutput) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::UpdateDialog");
  KDN_TRACE("update output ", bUpdateOutput);
  KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
  CATError::CATCleanLastError();
  CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE, bHasFileUploadErrors = FALSE;
  // A caller that does not ask for the performed operations gets a forced icon for a warning or
  // for the state without problems, shown even while the synchronisation waits for the user. The
  // error icon is not forced.
  const CATBoolean bForce = pbPerformedSynchronizeOperations ? FALSE : TRUE;
  bool bDone = false;
  if (bUpdateOutput) {
    KDN_CHECK_HR_TRACE(UpdateOutputText(&bHasWarnings, &bHasErrors, &bHasFileUploadErrors, bEmptyPdmMessages),
                       "UpdateOutputText");
    CATError::CATCleanLastError();
    // The messages added to the dialog since the run started count too.
    if (m_bOutputHasErrors) bHasErrors = TRUE;
    if (m_bOutputHasWarnings) bHasWarnings = TRUE;
    if (bHasErrors) {
      SetResultIcon(RESULT_ERROR, FALSE, FALSE);
      // A retry is offered only when uploads failed, not for other errors, and a setting can
      // switch it off. m_bRetryUpdate goes with the new title, so that the same button can be told
      // apart as a retry.
      if (bHasFileUploadErrors && !UpdOutSettingIs("DisableFileUploadRetry", "true") && m_pUpdatePushButton) {
        m_bRetryUpdate = TRUE;
        m_pUpdatePushButton->SetTitle(UpdOutText("KDNDialogFooterFrame.KDNDialogButtonFrame.UpdateButton.RetryTitle"));
        m_pUpdatePushButton->SetSensitivity(CATDlgEnable);
        SetFocusOn(m_pUpdatePushButton);
      }
      bDone = true;
    } else if (bHasWarnings) {
      SetResultIcon(RESULT_WARNING, bForce, FALSE);
      bDone = true;
    }
  }
  if (!bDone) {
    // Success is shown once files were uploaded; before that the state stays
    // what it was.
    const bool bUploaded = UpdOutAnyUploadedFile(m_spIUpdatePdmMgr);
    // Starts from the worst state so far, so a refresh without new problems does not hide an
    // earlier warning or error.
    int iState = m_MostSevereResultState;
    if (bUploaded) {
      // Example: files were uploaded and the worst state is a warning. With
      // ForceUpdateDialogFailedOnError set to "false" the icon shows success; without that setting
      // the warning stays. A state that was never set becomes success in both cases.
      if (UpdOutSettingIs("ForceUpdateDialogFailedOnError", "false") || iState == RESULT_NOT_SET)
        iState = RESULT_SUCCESS;
    }
    SetResultIcon(iState, bForce, FALSE);
  }
  if (pbHasWarnings) *pbHasWarnings = bHasWarnings;
  if (pbHasErrors) *pbHasErrors = bHasErrors;
  if (pbPerformedSynchronizeOperations && !!m_spIUpdatePdmMgr)
    *pbPerformedSynchronizeOperations = m_spIUpdatePdmMgr->PerformedSynchronizeOperations();
  // Scrolls to the end, so that the newest messages are in view.
  SetTraceFirstVisibleLine(-1);
  return S_OK;
}

// Appends to the caller's list and does not empty it first. A node with design tables occurs once
// per line, so the list may hold equal nodes in a row.
HRESULT KDNUpdateParamsDialog::GetNodesInJobMultiList(CATListValKDNPsnNodeForUpdate* pNodesInJobMultiList) const {
  KDN_CHECK_ASSERT(pNodesInJobMultiList != NULL);
  pNodesInJobMultiList->Append(m_NodesInJobMultiList);
  return S_OK;
}

int KDNUpdateParamsDialog::GetNewestNumber() { return NewestNumber(); }

// Records and shows a result. Two states are kept: the worst one so far, which only rises here,
// and the one shown, which is what the caller passed. The state values must run in the order not
// set, success, warning, error, because they are compared by size and used as array indexes.
void KDNUpdateParamsDialog::SetResultIcon(int iResultState, CATBoolean bForceSetResult,
                                          CATBoolean bSetFromDestructingContext) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::SetResultIcon");
  // While the synchronisation waits for the user, only a forced result is
  // shown.
  if (!bForceSetResult && !!m_spIUpdatePdmMgr) {
    KDNISynchronizePartManager_var spISynchronizePartManager;
    CATBoolean bWaiting = FALSE;
    if (SUCCEEDED(m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager)) &&
        !!spISynchronizePartManager && SUCCEEDED(spISynchronizePartManager->IsWaitingForUser(&bWaiting)) &&
        bWaiting) {
      // Returning here skips the bookkeeping below as well: neither the worst state nor the shown
      // state takes note of this result.
      KDN_TRACE("the synchronisation waits for the user: no result shown");
      CATError::CATCleanLastError();
      return;
    }
    CATError::CATCleanLastError();
  }
  // A value outside success to error is shown as "not set" and cannot change the worst state,
  // which also keeps the array accesses below within their four entries.
  const bool bKnown = iResultState >= RESULT_SUCCESS && iResultState <= RESULT_ERROR;
  if (bKnown && iResultState > m_MostSevereResultState)
    m_MostSevereResultState = static_cast<KDNUpdateResultState>(iResultState);
  m_bResultSetFromDestructingContext = bSetFromDestructingContext;
  const int iShown = bKnown ? iResultState : RESULT_NOT_SET;
  // State and icon name are stored before the check of the labels, so they are right even in a
  // dialog that has no result area.
  m_ShownResultState = iShown;
  static const char* const kIcons[] = {"", "I_KdnResultSuccess", "I_KdnResultWarning", "I_KdnResultError"};
  m_usResultIconName = kIcons[iShown];
  KDN_TRACE("result state ", iResultState, ", most severe ", m_MostSevereResultState);
  CATUnicodeString usSecond;
  // A result milder than the worst one gets a second text. Example: success is shown after an
  // earlier error, so the first label reads success and the second says that errors occurred. When
  // both are equal the second text stays empty.
  if (iResultState < m_MostSevereResultState) {
    if (m_MostSevereResultState == RESULT_ERROR)
      usSecond = CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.ActionResult_ErrorsOccurred", nullptr, 0, "");
    else if (m_MostSevereResultState == RESULT_WARNING)
      usSecond = CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.ActionResult_WarningsOccurred", nullptr, 0, "");
  }
  // The second label is not needed for an error, since no state is worse and no second text can
  // arise; its absence therefore matters only for the other states.
  if (!m_pStatusIcon || !m_pStatusIconSuccess || !m_pStatusMessage || !m_pStatusIconWarning || !m_pStatusIconFailed ||
      (iShown != RESULT_ERROR && !m_pStatusMessage2)) {
    KDN_TRACE("no result area");
    return;
  }
  CATDlgLabel* const Icons[] = {m_pStatusIcon, m_pStatusIconSuccess, m_pStatusIconWarning, m_pStatusIconFailed};
  // Exactly one of the four icons is visible afterwards. The order of the array must follow the
  // state values.
  for (int i = 0; i < 4; i++) Icons[i]->SetVisibility(i == iShown ? CATDlgShow : CATDlgHide);
  static const char* const kTexts[] = {"", "KDNUI.ActionResult_Success", "KDNUI.ActionResult_SuccessWithWarnings",
                                       "KDNUI.ActionResult_Failure"};
  if (iShown == RESULT_NOT_SET) {
    m_pStatusMessage->SetVisibility(CATDlgHide);
    m_pStatusMessage2->SetVisibility(CATDlgHide);
    return;
  }
  m_pStatusMessage->SetTitle(CATMsgCatalog::BuildMessage("KDNUI", kTexts[iShown], nullptr, 0, ""));
  m_pStatusMessage->SetVisibility(CATDlgShow);
  // Reached only when a result text is really shown. A cleared result, a waiting synchronisation
  // or a missing result area leaves the counter as it was.
  m_iResultNumber = ++NewestNumber();
  if (iShown != RESULT_ERROR) {
    m_pStatusMessage2->SetTitle(usSecond);
    m_pStatusMessage2->SetVisibility(CATDlgShow);
  }
  // A dialog meant to appear only when needed comes up by itself on a warning or an error, but not
  // while a script is running.
  if (iShown >= RESULT_WARNING && m_bShowDialogOnlyIfNeeded && !KDNUserInterfaceUtil::GetScriptIsRunning() &&
      m_pJobMultiList)
    SetVisibility(CATDlgShow);
}

// A hidden label may still hold the title of an earlier result, so the text counts only while the
// label is visible.
CATUnicodeString KDNUpdateParamsDialog::GetStatusText() const {
  return m_pStatusMessage && m_pStatusMessage->GetVisibility() == CATDlgShow ? m_pStatusMessage->GetTitle()
                                                                             : CATUnicodeString();
}

CATUnicodeString KDNUpdateParamsDialog::GetStatusText2() const {
  return m_pStatusMessage2 && m_pStatusMessage2->GetVisibility() == CATDlgShow ? m_pStatusMessage2->GetTitle()
                                                                               : CATUnicodeString();
}

// The value -1 stands for the end of the text; other values are zero-based line indexes, such as
// those from column 10 of the job list.
void KDNUpdateParamsDialog::SetTraceFirstVisibleLine(int iLine) {
  if (!m_pUpdateTextDlgEditor) return;
  if (iLine == -1) {
    const int iCount = m_pUpdateTextDlgEditor->GetLineCount();
    const int iHeight = m_pUpdateTextDlgEditor->GetVisibleTextHeight();
    iLine = iCount > iHeight ? iCount - iHeight : 0;
  }
  m_pUpdateTextDlgEditor->SetFirstLine(iLine);
}

// Reacts to the choice of a job line in two independent steps: it scrolls the output to the job's
// messages and then selects the job's instances in the current editor. A line without messages
// still gets its products selected.
void KDNUpdateParamsDialog::GetListItemTraceStartLineIndex(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetListItemTraceStartLineIndex");
  if (!m_pJobMultiList) return;
  int iRow = -1;
  if (m_pJobMultiList->GetSelect(&iRow, 1) < 1 || iRow < 0 || iRow >= m_pJobMultiList->GetLineCount()) return;
  CATUnicodeString usText;
  m_pJobMultiList->GetColumnItem(10, usText, iRow);
  const int iLine = UpdOutNumber(usText);
  // Rows start with "-1" in column 10. Passing that on would scroll to the end of the text, so it
  // is filtered out here.
  if (iLine != -1) SetTraceFirstVisibleLine(iLine);

  CATFrmEditor* pFrmEditor = CATFrmEditor::GetCurrentEditor();
  CATCSO* pCSO = pFrmEditor ? pFrmEditor->GetCSO() : nullptr;
  if (!pCSO) return;
  m_pJobMultiList->GetColumnItem(11, usText, iRow);
  // Column 11 holds the entry's number in the node list, counted from 1. An empty or unreadable
  // cell gives 0 and is turned away by the range check.
  const int iEntry = UpdOutNumber(usText);
  if (iEntry < 1 || iEntry > m_NodesInJobMultiList.Size()) return;
  // Emptied only once the entry is known to be valid, so an unusable line leaves the user's
  // selection as it was.
  pCSO->Empty();
  CATListValCATBaseUnknown_var Instances;
  KDN_CHECK_HR_TRACE(m_NodesInJobMultiList[iEntry].GetInstanceNodeList(&Instances), "GetInstanceNodeList");
  for (int i = 1; i <= Instances.Size(); i++) {
    CATIProduct_var spIProduct(Instances[i]);
    if (!spIProduct) continue;
    CATPathElement* pPathElement = nullptr;
    if (SUCCEEDED(KDNVisUtil::GetPathElementPtrFromNode(spIProduct, pFrmEditor, &pPathElement)) && pPathElement) {
      pCSO->AddElement(pPathElement);
      // Gives back the reference obtained with the path element; without it each choice of a line
      // would leave path elements behind.
      pPathElement->Release();
    }
  }
  CATError::CATCleanLastError();
}

// Columns 10 and 11 hold the start line and the entry number, which are meant for the code and not
// for the user. Their width of "0" makes SetColumnWidth hide them.
void KDNUpdateParamsDialog::ResetResultColumnWidth(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::ResetResultColumnWidth");
  SetColumnWidth(9, CATRscCatalog::BuildResource("KDNUpdateParamsDialog", "JobMultiList.ColumnWidth9"));
  SetColumnWidth(10, "0");
  SetColumnWidth(11, "0");
}

void KDNUpdateParamsDialog::SetColumnWidth(int iColumn, const CATUnicodeString& usWidth) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::SetColumnWidth");
  // An empty text, as from a missing resource, leaves the column as it is. This differs from "0",
  // which hides it.
  if (!m_pJobMultiList || usWidth.GetLengthInChar() == 0) return;
  const int iWidth = UpdOutNumber(usWidth);
  // Example: "12" sets a width of 12, "0" hides the column. A text that does not start with a
  // number reads as 0 and hides the column too. A positive width does not make a hidden column
  // visible again.
  if (iWidth > 0)
    m_pJobMultiList->SetColumnTextWidth(iColumn, iWidth);
  else
    m_pJobMultiList->SetColumnVisibility(iColumn, CATDlgHide);
}

CATUnicodeString KDNUpdateParamsDialog::GetOutputText() const {
  return m_pUpdateTextDlgEditor ? m_pUpdateTextDlgEditor->GetText() : CATUnicodeString();
}
