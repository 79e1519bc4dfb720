// The duplicate-structure dialog's OK: the checks of the checked lines and
// of the file names they give, the server's existing numbers, and the rename
// run (mapping files, the rename tool as a program of its own, the renamed
// documents opened).

#include "KDNDuplicateStructureDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <unordered_set>

#include "CATDlgMultiList.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATIAProduct.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATProcess.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNCommUtil.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLogoutCmd.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// MarkCells puts this before a number the server already has, and CheckLines refuses a new number
// that still begins with it.
const char* const DupOkMark = "*** ";
const char* const DupOkProductsFile = "KDNRenameProducts.txt";
const char* const DupOkDrawingsFile = "KDNRenameDrawings.txt";
const char* const DupOkMessageFile = "KDNRenameMessage.txt";
const char* const DupOkLogFile = "KDNRename.log";
// The line the rename tool ends a finished run with.
const char* const DupOkSuccessLine = "KDNRename SUCCESS";

// The sets and maps here hash std::string, so a text is converted once through this function and
// compared by its exact bytes, letter case included.
std::string DupOkKey(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

// rfind with start position 0 can match at the very beginning only, so the rest of the text is not
// searched.
bool DupOkStartsWith(const CATUnicodeString& usText, const char* pcPrefix) {
  return usText.ConvertToStdString().rfind(pcPrefix, 0) == 0;
}

// Folds the ASCII letters A to Z only; other bytes stay as they are, so two names that differ in
// the case of an accented letter still count as different.
std::string DupOkLower(std::string Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Text;
}

// Appends a text once; the set keeps the list's texts.
bool DupOkAppendNew(CATListValCATUnicodeString& ioList, std::unordered_set<std::string>& ioSeen,
                    const CATUnicodeString& usText) {
  // insert reports false in its second member for a text already held; the list then stays as it
  // is and keeps the order of first appearance.
  if (!ioSeen.insert(DupOkKey(usText)).second) return false;
  ioList.Append(usText);
  return true;
}

// A regular file stands at the path (a link is not followed).
bool DupOkExists(const CATUnicodeString& usPath) {
  struct stat Status;
  return ::lstat(usPath.ConvertToStdString().c_str(), &Status) == 0 && S_ISREG(Status.st_mode);
}

// Replaces whatever the file held. The stream is closed before its state is read, because buffered
// data may reach the disk only then and a full disk would otherwise go unnoticed.
HRESULT DupOkWriteFile(const CATUnicodeString& usPath, const std::string& Text) {
  std::ofstream Out(usPath.ConvertToStdString(), std::ios::out | std::ios::binary | std::ios::trunc);
  if (!Out.is_open()) return E_FAIL;
  Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
  Out.close();
  return Out.fail() ? E_FAIL : S_OK;
}

// What the renamed products were copied from, by new part number: a
// name-value set each ("CAD", "BomType", "Part"); the table owns its sets
// and empties itself on every way out of the run.
struct DupOkOriginTable {
  CATHashTabKDNHashTableNvSetValue Ht{KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                                      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)};
  DupOkOriginTable() = default;
  ~DupOkOriginTable() { Empty(); }
  DupOkOriginTable(const DupOkOriginTable&) = delete;
  DupOkOriginTable& operator=(const DupOkOriginTable&) = delete;
  // A failure is dropped because the destructor calls this too and has nobody to report to.
  // Calling it on an emptied table is allowed for: RunRename empties it by hand and the destructor
  // then does so again.
  void Empty() {
    const HRESULT hr = KDNHashTableUtil::RemoveAll(&Ht, TRUE);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
};

// A name of an origin set; empty when the set lacks it.
CATUnicodeString DupOkOriginValue(const KDNHashTableNvSetValue& Origin, const char* pcName) {
  CATUnicodeString usValue;
  if (FAILED(Origin.FindValue(pcName, &usValue))) return CATUnicodeString();
  return usValue;
}

}  // namespace

// Locks or frees the dialog together with its OK and CANCEL buttons, so that no second OK or a
// cancel can arrive while the checks or the rename run.
void KDNDuplicateStructureDialog::SetWorking(bool bWorking) {
  const CATULong State = bWorking ? CATDlgDisable : CATDlgEnable;
  SetSensitivity(State);
  SetOKSensitivity(State);
  SetCANCELSensitivity(State);
}

// Ends a refused OK: the dialog is made usable again before the message is shown. The caller hands
// over its reference to the message, which is released here and must not be used afterwards. Null
// just frees the dialog.
void KDNDuplicateStructureDialog::ReturnToDialog(CATError* pMessage) {
  SetWorking(false);
  if (!pMessage) return;
  const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pMessage);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  pMessage->Release();
}

// Marks the lines of one kind whose new number the server already has, e.g. "A100" becomes "***
// A100". The whole cell is compared, so a cell that is already marked no longer equals the number
// and does not get a second mark.
void KDNDuplicateStructureDialog::MarkCells(const CATUnicodeString& usNumber, bool bDrawingLines) {
  if (!m_pStructureNodeList) return;
  CATUnicodeString usMarked(DupOkMark);
  usMarked.Append(usNumber);
  for (int i = 1; i <= m_CheckBoxSettingList.Size(); ++i) {
    // Drawings and products may share a number, so just the kind that clashed is marked. Both
    // sides are made real bools before they are compared.
    if ((m_CheckBoxSettingList[i].IsDrawing() ? true : false) != bDrawingLines) continue;
    CATUnicodeString usCell;
    // The settings list counts from 1 and the rows of the dialog list from 0, hence i - 1.
    m_pStructureNodeList->GetColumnItem(4, usCell, i - 1);
    if (usCell == usNumber) m_pStructureNodeList->SetColumnItem(4, usMarked, i - 1);
  }
}

// Has four outcomes: S_OK with the lines to rename in pWorkList; S_FALSE with *pbNothing TRUE when
// no line is checked; S_FALSE with *pbNothing FALSE when a line was refused and the user has
// already been told; a failure when a check could not be made. The local checks come first and the
// server is asked last.
HRESULT KDNDuplicateStructureDialog::CheckLines(CATListValKDNDuplicateStructureCheckBoxSetting* pWorkList,
                                                unsigned char* pbNothing) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::CheckLines");
  *pbNothing = FALSE;
  // The new numbers are kept apart by kind: a drawing may take the number of a product, but two
  // drawings may not take the same one.
  std::unordered_set<std::string> ProductTexts, DrawingTexts, DrawingNumbers, BomNumbers, DocNumbers;
  CATListValCATUnicodeString BomList, DocList, DrawingList;
  for (int i = 1; i <= m_CheckBoxSettingList.Size(); ++i) {
    const KDNDuplicateStructureCheckBoxSetting& Line = m_CheckBoxSettingList[i];
    unsigned char bChecked = FALSE;
    Line.IsChecked(&bChecked);
    if (!bChecked) continue;
    const bool bDrawing = Line.IsDrawing() ? true : false;
    if (!bDrawing) {
      CATIProduct_var spIProduct(Line.GetPsnNode());
      KDN_CHECK_VAR(spIProduct);
      // A product that appears several times in the tree is taken once, with the new number of its
      // first checked line. Later lines with the same text are neither checked nor put on the work
      // list.
      if (!ProductTexts.insert(DupOkKey(Line.GetString())).second) continue;
      // The mapping file separates old and new numbers with ";".
      const CATUnicodeString usOld = spIProduct->GetPartNumber();
      // SearchSubString gives the position found, which may be 0, so the test is >= 0.
      if (usOld.SearchSubString(";") >= 0) {
        ReturnToDialog(KDNMessageUtil::DuplicateStructureInvalidCharacters(usOld));
        return S_FALSE;
      }
    } else if (!DrawingTexts.insert(DupOkKey(Line.GetString())).second) {
      // A further drawing line with the same text skips the number checks, where its number would
      // count as a duplicate, but stays on the work list: CheckFileNames still has to compare its
      // paths and RunRename tells drawings apart by path.
      pWorkList->Append(Line);
      continue;
    }
    CATUnicodeString usNew;
    KDN_CHECK_HR(Line.GetNewPartNumber(&usNew), "GetNewPartNumber");
    CATError* pRefusal = nullptr;
    CATBoolean bInvalid = FALSE;
    // The first test that fails decides the message, so the order matters: an empty number is
    // reported as empty and not as unchanged. A number of exactly m_uiMaxPartNumberLength
    // characters still passes.
    if (usNew.GetLengthInChar() == 0) {
      pRefusal = KDNMessageUtil::DuplicateStructureNewPartnumberEmpty(Line.GetString());
    } else if (static_cast<unsigned int>(usNew.GetLengthInChar()) > m_uiMaxPartNumberLength) {
      pRefusal = KDNMessageUtil::DuplicateStructurePartnumberTooLong(usNew);
    } else if (KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() &&
               SUCCEEDED(KDNStringUtil::CheckForInvalidCharacters(usNew, &bInvalid)) && bInvalid) {
      pRefusal = KDNMessageUtil::DuplicateStructureInvalidCharacters(usNew);
    } else if (usNew.SearchSubString(",") >= 0 || usNew.SearchSubString(";") >= 0) {
      // Neither the query for existing numbers (values joined by ",") nor
      // the mapping file (pairs split at ";") can carry them.
      pRefusal = KDNMessageUtil::DuplicateStructureInvalidCharacters(usNew);
    } else if (usNew == Line.GetString() || DupOkStartsWith(usNew, DupOkMark)) {
      // A number that still carries the mark of MarkCells counts as unchanged: the user was told
      // that it exists and has not replaced it.
      pRefusal = KDNMessageUtil::DuplicateStructurePartnumberNotChanged(Line.GetString());
    } else {
      // The number is entered only after the other tests have passed. If two different BOM parts
      // both ask for "B7", the second insert fails and that line is refused.
      std::unordered_set<std::string>& Taken = bDrawing ? DrawingNumbers : (Line.m_bIsBomPart ? BomNumbers : DocNumbers);
      if (!Taken.insert(DupOkKey(usNew)).second) pRefusal = KDNMessageUtil::DuplicateStructureNewNumberNotUniq(usNew);
    }
    if (pRefusal) {
      // One refusal is shown at a time; the message belongs to ReturnToDialog from here on.
      ReturnToDialog(pRefusal);
      return S_FALSE;
    }
    (bDrawing ? DrawingList : (Line.m_bIsBomPart ? BomList : DocList)).Append(usNew);
    pWorkList->Append(Line);
  }
  // Nothing was checked. The caller tells this from a refusal by the flag and closes the dialog.
  if (pWorkList->Size() == 0) {
    *pbNothing = TRUE;
    return S_FALSE;
  }
  // File name clashes need no query for existing numbers, so they are settled before the server is
  // asked.
  CATError* pClash = nullptr;
  KDN_CHECK_HR(CheckFileNames(*pWorkList, &pClash), "CheckFileNames");
  if (pClash) {
    ReturnToDialog(pClash);
    return S_FALSE;
  }
  CATListValCATUnicodeString Existing;
  KDN_CHECK_HR(CheckExistingInPdm(BomList, DocList, DrawingList, &Existing), "CheckExistingInPdm");
  // The existing numbers are gathered into one message, and their cells have been marked by
  // CheckExistingInPdm by now.
  if (Existing.Size() > 0) {
    ReturnToDialog(KDNMessageUtil::DuplicateStructureAlreadyExists(Existing));
    return S_FALSE;
  }
  KDN_RETURN_OK;
}

// Finds lines whose new file would overwrite another line's new file or a file already on disk. It
// gathers the clashes into one refusal instead of stopping at the first; *ppRefusal stays null
// when there are none, and the caller owns it otherwise.
HRESULT KDNDuplicateStructureDialog::CheckFileNames(const CATListValKDNDuplicateStructureCheckBoxSetting& WorkList,
                                                    CATError** ppRefusal) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::CheckFileNames");
  *ppRefusal = nullptr;
  // Names that differ only in letter case are one file where the documents
  // go to Windows machines: folded unless the schema says otherwise.
  CATUnicodeString usIgnoreCase;
  // Folding is switched off only by a setting that exists and reads exactly "false"; with no
  // setting or any other value it stays on.
  const bool bFold = !(KDNSchemaUtil::SettingExists("DuplicateStructureFileNamesIgnoreCase", &usIgnoreCase) &&
                       usIgnoreCase == "false");
  struct Taken {
    std::string OldPath;
    CATUnicodeString Text;
  };
  std::unordered_map<std::string, Taken> Targets;  // folded target -> the line saved there
  std::unordered_set<std::string> Handled;
  CATListValCATUnicodeString Clashes;
  for (int i = 1; i <= WorkList.Size(); ++i) {
    const KDNDuplicateStructureCheckBoxSetting& Line = WorkList[i];
    CATUnicodeString usOld, usNew;
    KDN_CHECK_HR(Line.GetOldFullPath(&usOld), "GetOldFullPath");
    KDN_CHECK_HR(Line.GetNewFullPath(&usNew), "GetNewFullPath");
    const std::string Old = DupOkKey(usOld);
    // The same old file going to the same new file is one rename, however many lines ask for it.
    // The tab keeps the two paths apart in the key.
    if (!Handled.insert(Old + "\t" + DupOkKey(usNew)).second) continue;
    const std::string Target = bFold ? DupOkLower(DupOkKey(usNew)) : DupOkKey(usNew);
    // emplace leaves an existing entry alone, so the first line keeps the target. With folding,
    // /a/Arm.CATPart to /w/New.CATPart and /a/Leg.CATPart to /w/NEW.CATPart share the key
    // /w/new.catpart; the second finds another OldPath there and is reported with both lines'
    // texts.
    auto [it, bFresh] = Targets.emplace(Target, Taken{Old, Line.GetString()});
    CATUnicodeString usName;
    KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usNew, &usName), "KDNFileUtil::GetFileNameFromPathString");
    if (!bFresh) {
      // The same old file whose targets differ only in letter case does not clash with itself.
      if (it->second.OldPath == Old) continue;
      CATUnicodeString usClash = usName;
      usClash.Append(": ");
      usClash.Append(it->second.Text);
      usClash.Append(" and ");
      usClash.Append(Line.GetString());
      Clashes.Append(usClash);
      continue;
    }
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExists(usNew, &bExists), "KDNFileUtil::FileExists");
    // A file already at the target is a clash unless it is the line's own old file, which is a
    // rename onto itself. RunRename later notes such files as there before the run.
    if (bExists && usNew != usOld) {
      CATUnicodeString usClash = usName;
      usClash.Append(": ");
      usClash.Append(Line.GetString());
      usClash.Append(" and the file of that name already there");
      Clashes.Append(usClash);
    }
  }
  if (Clashes.Size() > 0) *ppRefusal = KDNMessageUtil::DuplicateStructureFileNameTaken(Clashes);
  KDN_RETURN_OK;
}

// Asks the server which of the new numbers it has: BOM numbers by a query for parts, document and
// drawing numbers by a query for files. Each object found is compared again with the numbers asked
// for; a match marks its cells and is appended to pExisting. An empty list sends no query of its
// kind.
HRESULT KDNDuplicateStructureDialog::CheckExistingInPdm(const CATListValCATUnicodeString& BomNumbers,
                                                        const CATListValCATUnicodeString& DocNumbers,
                                                        const CATListValCATUnicodeString& DrawingNumbers,
                                                        CATListValCATUnicodeString* pExisting) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::CheckExistingInPdm");
  std::unordered_set<std::string> Bom, Doc, Drawing;
  for (int i = 1; i <= BomNumbers.Size(); ++i) Bom.insert(DupOkKey(BomNumbers[i]));
  for (int i = 1; i <= DocNumbers.Size(); ++i) Doc.insert(DupOkKey(DocNumbers[i]));
  for (int i = 1; i <= DrawingNumbers.Size(); ++i) Drawing.insert(DupOkKey(DrawingNumbers[i]));
  // The attribute is looked up only when BOM numbers are asked for, so a site without it can still
  // rename plain documents and drawings.
  if (BomNumbers.Size() > 0) {
    // The parts are asked for by the attribute the session names for a
    // part's CATIA part number: a site that names none is told which setting
    // it lacks.
    const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue();
    if (usPartNumberAttr.GetLengthInChar() == 0)
      return KDNPdmSessionUtil::SessionSettingMissingReturn(KDNPdmSessionUtil::GetCatiaPartNumberAttribute(), 1);
    CATListValCATBaseUnknown_var Parts;
    KDN_CHECK_HR(KDNCommUtil::QueryForPartPdmObjects(BomNumbers, &Parts, usPartNumberAttr),
                 "KDNCommUtil::QueryForPartPdmObjects");
    for (int i = 1; i <= Parts.Size(); ++i) {
      KDNIPdmObjNode_var spIPdmObjNode(Parts[i]);
      KDN_CHECK_VAR(spIPdmObjNode);
      CATUnicodeString usNumber;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      // Only an exact match counts: if the answer to "A100" held "a100", that object would be
      // skipped.
      if (!Bom.count(DupOkKey(usNumber))) continue;
      MarkCells(usNumber, false);
      pExisting->Append(usNumber);
    }
  }
  // Documents and drawings share one file query, which saves a request; the file name of each
  // result tells them apart afterwards.
  CATListValCATUnicodeString FileNumbers(DocNumbers);
  FileNumbers.Append(DrawingNumbers);
  if (FileNumbers.Size() > 0) {
    CATListValCATBaseUnknown_var Files;
    KDN_CHECK_HR(KDNCommUtil::QueryForFilePdmObjects(FileNumbers, &Files, CATUnicodeString()),
                 "KDNCommUtil::QueryForFilePdmObjects");
    for (int i = 1; i <= Files.Size(); ++i) {
      KDNIRepNode_var spIRepNode(Files[i]);
      KDN_CHECK_VAR(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
      KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
      KDN_CHECK_VAR(spIPdmObjNode);
      CATUnicodeString usNumber, usFileName;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      // A result is matched within its own kind. If "D5" is wanted for a part document and the
      // server has it as a drawing, there is no clash.
      if (KDNFileUtil::FileHasExtension(usFileName, "CATDrawing")) {
        if (!Drawing.count(DupOkKey(usNumber))) continue;
        MarkCells(usNumber, true);
      } else {
        if (!Doc.count(DupOkKey(usNumber))) continue;
        MarkCells(usNumber, false);
      }
      pExisting->Append(usNumber);
    }
  }
  KDN_RETURN_OK;
}

// Runs the checks and then the rename. The dialog stays open after a refusal or a check that
// failed; once the rename has been started it closes, whether that succeeds or throws, because
// files may have changed by then.
void KDNDuplicateStructureDialog::OnOkNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::OnOkNotification");
  if (IsBeingDestroyed()) return;
  SetWorking(true);
  if (m_CheckBoxSettingList.Size() == 0) {
    SetWorking(false);
    KDN_TRACE("no lines");
    return;
  }
  // Closing is the default, so each case that keeps the dialog open has to clear bEnd.
  bool bEnd = true;
  // Tells the catch block whether the error came from the checks or from the rename; it is cleared
  // as soon as CheckLines has returned without a failure.
  bool bChecking = true;
  CATTry {
    CATListValKDNDuplicateStructureCheckBoxSetting WorkList;
    unsigned char bNothing = FALSE;
    const HRESULT hr = CheckLines(&WorkList, &bNothing);
    KDN_CHECK_HR_THROW(hr, "CheckLines");
    bChecking = false;
    if (hr == S_FALSE && !bNothing) {
      bEnd = false;  // refused: the dialog stays open
    } else if (hr == S_OK) {
      // A failure code is turned into a throw, so that errors of the run and of the checks are
      // shown in the same catch block.
      KDN_CHECK_HR_THROW(RunRename(WorkList), "RunRename");
    }
  }
  CATCatch(CATError, pError) {
    // A check that could not be made (a setting the site lacks, a request
    // that failed, an internal error) has changed nothing: the dialog stays
    // with the user's numbers, as after a refusal.
    if (bChecking) bEnd = false;
    PromptCaughtDialogError(pError);
    // Messages gathered before the error are still shown, after the error itself.
    const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  CATEndTry;
  if (bEnd)
    RequestDelayedDestruction();
  else
    SetWorking(false);
}

// Builds the two mapping files, runs the rename tool on them, then either reports its failure and
// clears up or opens the renamed documents and records what they were copied from. WorkList must
// not be empty, as its first line is read at once; CheckLines returns S_OK only with at least one
// line. A failed tool run is reported here and returns S_OK, so the caller shows nothing more.
HRESULT KDNDuplicateStructureDialog::RunRename(const CATListValKDNDuplicateStructureCheckBoxSetting& WorkList) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::RunRename");
  const int iTraceLevel = KDNDebugUtil::GetDebugTraceLevel();
  // The drawings text starts with a line of one blank, where the products text has the path of the
  // root. Those two characters are why the size is compared with 2 further down.
  std::string Products, Drawings = " \n";
  CATListValCATUnicodeString DocumentsToOpen;
  // Every file the tool is to write: the renamed products' documents and the
  // drawings.
  CATListValCATUnicodeString Renamed;
  std::unordered_set<std::string> Handled, Opening, Writing;
  DupOkOriginTable Origins;
  const bool bBom = KDNPdmSessionUtil::UseBomPartStructure() ? true : false;

  // The first work line stands for the root. Its old path heads the products file, e.g.
  // "/w/Top.CATProduct", followed by pairs such as "Top;Top2" and "Arm;Arm2".
  const KDNDuplicateStructureCheckBoxSetting& Root = WorkList[1];
  if (!Root.IsDrawing()) {
    CATUnicodeString usOld, usNew;
    KDN_CHECK_HR(Root.GetOldFullPath(&usOld), "GetOldFullPath");
    KDN_CHECK_HR(Root.GetNewFullPath(&usNew), "GetNewFullPath");
    Products += usOld.ConvertToStdString() + "\n";
    // Among the products only the root document is opened; the others go on the Renamed list
    // alone.
    DupOkAppendNew(DocumentsToOpen, Opening, usNew);
  }
  for (int i = 1; i <= WorkList.Size(); ++i) {
    const KDNDuplicateStructureCheckBoxSetting& Line = WorkList[i];
    if (!Line.IsDrawing()) {
      CATUnicodeString usOld, usNew;
      KDN_CHECK_HR(Line.GetOldPartNumber(&usOld), "GetOldPartNumber");
      // Products are told apart by old part number and drawings, below, by path; both use this
      // set. One number gives one pair in the mapping file.
      if (!Handled.insert(DupOkKey(usOld)).second) continue;
      KDN_CHECK_HR(Line.GetNewPartNumber(&usNew), "GetNewPartNumber");
      Products += usOld.ConvertToStdString() + ";" + usNew.ConvertToStdString() + "\n";
      CATUnicodeString usNewPath;
      KDN_CHECK_HR(Line.GetNewFullPath(&usNewPath), "GetNewFullPath");
      DupOkAppendNew(Renamed, Writing, usNewPath);
      KDNILinkToKdn_var spILinkToKdn(Line.GetPsnNode());
      KDN_CHECK_VAR(spILinkToKdn);
      CATBoolean bExist = FALSE;
      KDNIPdmObjNode_var spPart, spFile;
      // What the product was copied from is read now, from the old node; after the rename there is
      // only the new number to find it by.
      KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spPart, &spFile),
                   "spILinkToKdn->CorrespondingPdmNodesExist");
      // The set is keyed by the new part number because the opened documents carry that one. With
      // no file object on the server, "CAD" is set to an empty text.
      KDNHashTableNvSetValue* pOrigin = new KDNHashTableNvSetValue(usNew, 100);
      HRESULT hrOrigin = pOrigin->SetValue("CAD", !!spFile ? spFile->GetPdmKey() : CATUnicodeString());
      CATUnicodeString usPart;
      // "BomType" is set only when the session works with BOM parts. "Part" is always set, but
      // holds a key only for a BOM part that has a part object on the server.
      if (bBom && SUCCEEDED(hrOrigin)) {
        hrOrigin = pOrigin->SetValue("BomType", Line.m_bIsBomPart ? "TRUE" : "FALSE");
        if (Line.m_bIsBomPart && !!spPart) usPart = spPart->GetPdmKey();
      }
      if (SUCCEEDED(hrOrigin)) hrOrigin = pOrigin->SetValue("Part", usPart);
      if (SUCCEEDED(hrOrigin)) hrOrigin = KDNHashTableUtil::Insert(pOrigin, &Origins.Ht, TRUE, FALSE);
      // The table owns the set only once Insert has succeeded; until then it has to be deleted
      // here, before the macro leaves the method.
      if (FAILED(hrOrigin)) {
        delete pOrigin;
        KDN_CHECK_HR(hrOrigin, "KDNHashTableUtil::Insert");
      }
    } else {
      const CATUnicodeString usPath = Line.GetDrawingFullPath();
      if (!Handled.insert(DupOkKey(usPath)).second) continue;
      unsigned char bExists = FALSE;
      KDN_CHECK_HR(KDNFileUtil::FileExists(usPath, &bExists), "KDNFileUtil::FileExists");
      // The mapping names the drawing's file, so one that is not on disk is downloaded first; if
      // that fails, the run ends before the tool is started.
      if (!bExists) KDN_CHECK_HR(DownloadFile(Line.GetPdmNodeOnDrawing()), "DownloadFile");
      CATUnicodeString usNew;
      KDN_CHECK_HR(Line.GetNewFullPath(&usNew), "GetNewFullPath");
      DupOkAppendNew(DocumentsToOpen, Opening, usNew);
      DupOkAppendNew(Renamed, Writing, usNew);
      Drawings += usPath.ConvertToStdString() + ";" + usNew.ConvertToStdString() + "\n";
      // The origin of a drawing is filed under its new file name before the document is opened. A
      // line without a server object has no origin to record.
      KDNIPdmObjNode_var spDrawing(Line.GetPdmNodeOnDrawing());
      if (!!spDrawing) {
        CATUnicodeString usName;
        KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usNew, &usName), "KDNFileUtil::GetFileNameFromPathString");
        KDN_CHECK_HR(g_KDNLoadManager.SetOriginatesFrom(usName, spDrawing->GetPdmKey()),
                     "g_KDNLoadManager.SetOriginatesFrom");
      }
    }
  }
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usProductsPath, usDrawingsPath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, DupOkProductsFile, &usProductsPath), "KDNFileUtil::MakePath");
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, DupOkDrawingsFile, &usDrawingsPath), "KDNFileUtil::MakePath");
  // The first entry is the program itself. The arguments stay separate until JoinCommandLine makes
  // one line of them.
  std::vector<std::string> Arguments = {RenameProgramPath(), "-workdir", usExMap.ConvertToStdString()};
  if (!Products.empty()) {
    // The result is ignored on purpose: usually there is no earlier file to remove.
    std::remove(usProductsPath.ConvertToStdString().c_str());
    KDN_CHECK_HR(DupOkWriteFile(usProductsPath, Products), "write KDNRenameProducts.txt");
    Arguments.insert(Arguments.end(), {"-mapping", usProductsPath.ConvertToStdString()});
  }
  // More than the two starting characters means that at least one drawing pair was added;
  // otherwise the tool gets no -drawings argument.
  if (Drawings.size() > 2) {
    std::remove(usDrawingsPath.ConvertToStdString().c_str());
    KDN_CHECK_HR(DupOkWriteFile(usDrawingsPath, Drawings), "write KDNRenameDrawings.txt");
    Arguments.insert(Arguments.end(), {"-drawings", usDrawingsPath.ConvertToStdString()});
  }
  // Trace level 1 or higher gives "-d 1" and level -1 gives "-d 2"; at 0 the tool runs without the
  // option.
  if (iTraceLevel > 0) Arguments.insert(Arguments.end(), {"-d", "1"});
  else if (iTraceLevel == -1) Arguments.insert(Arguments.end(), {"-d", "2"});
  // A message file or log of an earlier run never passes for this run's.
  CATUnicodeString usMessagePath, usLogPath;
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, DupOkMessageFile, &usMessagePath), "KDNFileUtil::MakePath");
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, DupOkLogFile, &usLogPath), "KDNFileUtil::MakePath");
  for (const CATUnicodeString* pusPath : {&usMessagePath, &usLogPath}) ::unlink(pusPath->ConvertToStdString().c_str());
  // The renamed documents already there (a document renamed onto its own
  // file): any other one there after a run that did not finish is its.
  std::unordered_set<std::string> Before;
  for (int d = 1; d <= Renamed.Size(); ++d)
    if (DupOkExists(Renamed[d])) Before.insert(DupOkKey(Renamed[d]));
  std::string CommandLine;
  KDN_CHECK_HR(CATProcess::JoinCommandLine(Arguments, CommandLine), "CATProcess::JoinCommandLine");
  const CATUnicodeString usCommandLine(CommandLine.c_str());
  unsigned long ulExitCode = 0;
  const HRESULT hrRun = KDNSystemUtil::SystemCall(usCommandLine, &ulExitCode, FALSE, "KDNRename", FALSE, usCommandLine);

  // The tool's own reasons are taken from its message file, line by line, into the info list.
  // Without any, a general text with the exit code stands in; without a finished message file the
  // new documents are removed as well.
  if (FAILED(hrRun)) {
    KDNErrorUtil::ForgetError(hrRun);
    // The dialog is hidden before the list is shown; the caller destroys it after this method
    // returns.
    SetVisibility(CATDlgHide);
    // bText says that the user gets at least one line of text; bExists says, in the end, whether
    // the tool left a message file that accounts for the failure.
    bool bText = false;
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExists(usMessagePath, &bExists), "KDNFileUtil::FileExists");
    if (bExists) {
      std::FILE* pFile = std::fopen(usMessagePath.ConvertToStdString().c_str(), "rb");
      // The file is there but cannot be read: the general message is given and bExists stays set,
      // so the renamed documents are kept.
      if (!pFile) {
        KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::CopyStructureRenameFailed(), TRUE),
                           "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        bText = true;
      } else {
        std::string Line;
        int c;
        bool bStart = true;
        // The tool's success line is no reason of a failure: a run that
        // wrote it and was ended before its exit did not finish either.
        bool bSuccessLine = false;
        const auto AddLine = [&]() {
          while (!Line.empty() && Line.back() == '\r') Line.pop_back();
          if (Line.empty()) return;
          // The beginning of the line is enough, so a success line with further text behind it is
          // recognised too.
          if (Line.rfind(DupOkSuccessLine, 0) == 0) {
            bSuccessLine = true;
            return;
          }
          KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddErrorToInfoListDialog(CATUnicodeString(Line.c_str())),
                             "KDNGlobVarsUtil::AddErrorToInfoListDialog");
          bText = true;
        };
        // c is an int because EOF has to differ from every byte value.
        while ((c = std::fgetc(pFile)) != EOF) {
          // Blanks at the start of a line and empty lines are skipped: "\n\n  Disk full\r\n" is
          // reported as "Disk full", the trailing return being cut by AddLine.
          if (bStart && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
          bStart = false;
          if (c != '\n') {
            // A line is cut at 2047 bytes; the rest of it is read and dropped up to the line end.
            if (Line.size() < 2047) Line.push_back(static_cast<char>(c));
            continue;
          }
          AddLine();
          Line.clear();
          bStart = true;
        }
        // The last line may lack a line end, so what is left over is added here; after a complete
        // line the text is empty and nothing happens.
        AddLine();
        std::fclose(pFile);
        // A success line alone does not explain the failure, so the file is treated as if it were
        // not there, which leads to the removal below. With any other text beside it the documents
        // stay.
        if (bSuccessLine && !bText) bExists = FALSE;
      }
    }
    if (!bText) {
      CATError* pFailed = KDNMessageUtil::CopyStructureRenameFailed();
      // The text is taken out before the message object is released.
      CATUnicodeString usText = pFailed ? pFailed->GetNLSMessage() : CATUnicodeString();
      if (pFailed) pFailed->Release();
      usText.Append(" ");
      // Going through int shows a negative exit code as such: 4294967295 is written as -1.
      usText.Append(std::to_string(static_cast<long>(static_cast<int>(ulExitCode))).c_str());
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddErrorToInfoListDialog(usText), "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    }
    if (!bExists) {
      // The tool writes its message file on every way out it takes once its
      // files are open: without one it was ended (killed, timed out), could
      // not start or not even open its files, and the renamed documents it
      // may have put in place are a part of the set only. They are not this
      // structure's duplicate: they go.
      CATUnicodeString usCode(std::to_string(static_cast<long>(static_cast<int>(ulExitCode))).c_str());
      KDN_CHECK_HR_TRACE(
          KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::CopyStructureRenameUnfinished(usCode), TRUE),
          "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      for (int d = 1; d <= Renamed.Size(); ++d) {
        // A document that stood there before the run is the user's own and stays, and a path with
        // no regular file is passed over.
        if (Before.count(DupOkKey(Renamed[d])) || !DupOkExists(Renamed[d])) continue;
        // The removal is reported only when it worked.
        if (::unlink(Renamed[d].ConvertToStdString().c_str()) != 0) continue;
        KDN_CHECK_HR_TRACE(
            KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::CopyStructureLeftOverRemoved(Renamed[d]), TRUE),
            "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      }
    }
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
    KDN_RETURN_OK;
  }

  bool bAllOpened = true;
  // Opened from the end of the list, so the root product, entered first when there is one, is
  // opened last.
  for (int d = DocumentsToOpen.Size(); d >= 1; --d) {
    CATIEditor_var spIEditor;
    const HRESULT hr = KDNDocUtil::OpenDocumentInNewWindow(DocumentsToOpen[d], &spIEditor, nullptr, FALSE, FALSE);
    if (FAILED(hr) || !spIEditor) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::CopyStructureOpenRenamedDocumentFailed(DocumentsToOpen[d]), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      // One document that does not open is reported and the others still get their turn, but the
      // success message and the deletion of the work files are then left out.
      bAllOpened = false;
      continue;
    }
    CATIProduct_var spRoot;
    const HRESULT hrRoot = KDNDocUtil::GetRootProductFromEditor(spIEditor, &spRoot);
    // A document without a root product stays open and has no nodes to record origins on; this
    // does not count as a failure to open.
    if (FAILED(hrRoot) || !spRoot) {
      if (FAILED(hrRoot)) KDNErrorUtil::ForgetError(hrRoot);
      continue;
    }
    CATIAProduct_var spAutomation(spRoot);
    if (!!spAutomation) {
      // Design mode is asked for before the tree is walked; a refusal is dropped and the walk goes
      // on.
      const HRESULT hrMode = spAutomation->ApplyWorkMode(DESIGN_MODE);
      if (FAILED(hrMode)) KDNErrorUtil::ForgetError(hrMode);
    }
    KDNIPsnNode_var spRootNode(spRoot);
    KDN_CHECK_VAR(spRootNode);
    CATListValCATBaseUnknown_var Nodes;
    KDN_CHECK_HR(spRootNode->GetAllChildren(&Nodes, TRUE, TRUE, static_cast<KDNBomType>(3), FALSE, FALSE, FALSE),
                 "spRootNode->GetAllChildren");
    // The root is added to its children so that it gets its origin as well.
    Nodes.Append(CATBaseUnknown_var(spRootNode));
    for (int n = 1; n <= Nodes.Size(); ++n) {
      CATIProduct_var spIProduct(Nodes[n]);
      if (!spIProduct) continue;
      const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
      if (usPartNumber.GetLengthInChar() == 0) continue;
      // A node's part number is now the new one. "Arm2" finds the set made for "Arm;Arm2"; a node
      // that was not renamed has no set and is left alone.
      const KDNHashTableNvSetValue* pOrigin = KDNHtUtil::GetValue(Origins.Ht, usPartNumber);
      if (!pOrigin) continue;
      const CATUnicodeString usCad = DupOkOriginValue(*pOrigin, "CAD");
      const CATUnicodeString usPart = DupOkOriginValue(*pOrigin, "Part");
      CATIProduct_var spReference;
      const HRESULT hrRef = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spReference, FALSE, FALSE, FALSE);
      if (FAILED(hrRef)) KDNErrorUtil::ForgetError(hrRef);
      KDNIPsnNode_var spNode(spIProduct), spRefNode(spReference);
      if (!!spRefNode) {
        // The origin goes on the reference and on the node itself. If no reference was found,
        // neither is set.
        KDN_CHECK_HR(spRefNode->SetOriginatedFrom(usCad, usPart, TRUE), "spRefNode->SetOriginatedFrom");
        KDN_CHECK_VAR(spNode);
        KDN_CHECK_HR(spNode->SetOriginatedFrom(usCad, usPart, TRUE), "spNode->SetOriginatedFrom");
      }
      // "FALSE" is stored only for a product that is not a BOM part; such a reference is
      // registered with the load manager as an auxiliary file.
      if (bBom && DupOkOriginValue(*pOrigin, "BomType") == "FALSE")
        KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProduct, TRUE, CATUnicodeString(), FALSE),
                     "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    }
  }
  // The sets are no longer needed once the last document is done; the earlier returns leave this
  // to the destructor.
  Origins.Empty();
  if (bAllOpened) {
    // The work files are deleted only when tracing is off, so a traced run leaves its mapping
    // files and log to be read.
    if (iTraceLevel == 0)
      for (const char* pcName : {DupOkLogFile, DupOkMessageFile, DupOkProductsFile, DupOkDrawingsFile}) {
        const HRESULT hr = KDNFileUtil::DeleteFileInExmap(pcName);
        if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      }
    SetVisibility(CATDlgHide);
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::CopyStructureSuccess(), TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  // Shows either the success message or the documents that did not open.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// Fetches the file of a server node to the path that GetCatiaFileExMapPath gives for it. Anything
// but success is returned as a failure, which ends RunRename before the tool is started.
HRESULT KDNDuplicateStructureDialog::DownloadFile(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureDialog::DownloadFile");
  KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATUnicodeString usTarget;
  KDN_CHECK_HR(KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmNode), &usTarget),
               "KDNFileUtil::GetCatiaFileExMapPath");
  KDNICommunicationServices_var spIComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spIComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spIComm);
  const HRESULT hr = spIComm->Download(usTarget, CATBaseUnknown_var(spINodeAttributes), FALSE, CATUnicodeString(),
                                       CATUnicodeString(), nullptr);
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  CATError* pError = CATError::CATGetLastError(hr);
  // An expired login is told apart from other errors because the user can do something about it.
  if (KDNErrorUtil::IsSessionTimeout(pError)) {
    // The expired login: the user is asked whether to log in again; the
    // error ends the run.
    KDNLogoutCmd::LoginExpired();
    // The error object is handed on with the return code, so it is not released on this path,
    // unlike below.
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  if (pError) pError->Release();
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->Download");
  KDN_RETURN_OK;
}
