// Related drawings of an opened file (with the callback programs of a
// related-drawing open), and the 3D documents a drawing shows.

#include <new>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadProgramLine.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The generation of a drawing object as an unsigned number; a text that is
// no number counts as 0.
HRESULT Generation(const KDNIPdmNode_var& spIPdmNode, unsigned int* pGeneration) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadRelatedDrawing");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usGeneration;
  // Generations are ranked as numbers, not as text: "10" is above "9" here, which a text
  // comparison would reverse.
  KDN_CHECK_HR(spIPdmNode->GetStringAttributeValue("generation", &usGeneration), "GetStringAttributeValue");
  *pGeneration = 0;
  // Anything but one converted number sets the value back to 0, so whatever a failed conversion
  // left there is not used. Such a drawing loses against one with generation 1 or higher.
  if (usGeneration.ConvertToNum(pGeneration, "%u") != 1) *pGeneration = 0;
  KDN_RETURN_OK;
}

// Takes the drawing that lost the comparison, which may be the stored one or the one just met. The
// result is handed back, so the caller decides what a failed message means.
HRESULT TellDropped(const KDNIPdmObjNode_var& spIPdmObjNode) {
  return KDNGlobVarsUtil::AddMessageToInfoListDialog(
      KDNMessageUtil::MoreRecentDrawingDownloaded(spIPdmObjNode, KDN_MESSAGE_TYPE_INFORMATION), TRUE);
}

// The arguments of a related-drawing callback: "-r" and the setting's name,
// then "-id" and the key and "-f" and the CATIA file name of each PDM object
// node (no "-f" without a name).
HRESULT RelatedDrawingCallbackArguments(const char* pcSetting, const CATListValCATBaseUnknown_var& Nodes,
                                        std::vector<std::string>* pArguments) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadRelatedDrawing");
  std::vector<std::string>& Arguments = *pArguments;
  // The assignment replaces whatever the vector held. Two nodes K1 and K2, of which K1 alone has a
  // file name, give: -r, the setting, -id, K1, -f, the name, -id, K2.
  Arguments = {"-r", pcSetting};
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode = Nodes[i];
    // A null entry fails the whole call, while a node that is no PDM object is merely skipped
    // below.
    KDN_CHECK_VAR(spIPdmNode);
    KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
    if (!spIPdmObjNode) {
      KDN_TRACE("KDNOpenCmd::DownloadRelatedDrawing -> e:", i, ".: '",
                KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)), "' is not an object, skipping");
      continue;
    }
    // The key is added before the file name is looked up, so a node whose name cannot be found is
    // still passed on. A program reading the arguments cannot count on an "-f" after each "-id".
    Arguments.insert(Arguments.end(), {"-id", spIPdmNode->GetPdmKey().ConvertToStdString()});
    CATUnicodeString usFileName;
    const HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, FALSE);
    // A name that cannot be read does not stop the callback: the failure is traced, its error is
    // dropped and the next node follows.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usFileName.GetLengthInChar() > 0) Arguments.insert(Arguments.end(), {"-f", usFileName.ConvertToStdString()});
  }
  KDN_RETURN_OK;
}

}  // namespace

// Expands the drawings of the file, keeps one per file name, adds their related files when links
// are loaded, and downloads the lot. The opening then takes one of two paths: with a before-load
// program it is left to ContinueExecute2, otherwise it happens before this call returns.
HRESULT KDNOpenCmd::DownloadRelatedDrawing(const KDNIPdmNode_var& spIPdmNodeOnFileNode, unsigned char* pbAbortOpenCmd,
                                           unsigned char bDestroyAfterRelatedDrawings) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadRelatedDrawing");
  KDN_CHECK_ASSERT(pbAbortOpenCmd != NULL);
  // Kept in a member because EndRelatedDrawingOpen and ContinueExecute2 read it too, the latter
  // possibly after this call has returned.
  m_bDestroyAfterRelatedDrawings = bDestroyAfterRelatedDrawings;
  // Each call opens the drawings of its own file: those of an earlier call
  // of the command are neither downloaded nor opened again.
  m_ExpandedPdmObjNodes.RemoveAll();

  CATListValCATBaseUnknown_var Drawings;
  KDN_CHECK_HR(KDNExpandUtil::ExpandDrawingRelation(spIPdmNodeOnFileNode, &Drawings, FALSE, &m_spILoadCtx, TRUE),
               "KDNExpandUtil::ExpandDrawingRelation");
  // One drawing object per CATIA file name, the highest generation; the
  // first one met when the generations are equal. The drawings follow in the
  // table's order: a drawing that replaced another comes after the drawings
  // kept before it.
  CATHashTabKDNHashTableCatBaseUnknownValue DrawingsByName(
      KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // Declared after the table, so it is destroyed before it, on early returns as well: the table
  // still exists when the cleaner's destructor runs.
  const KDNHashTableEmptier Cleaner(DrawingsByName);
  for (int i = 1; i <= Drawings.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode = Drawings[i];
    KDN_CHECK_VAR(spIPdmObjNode);
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(spIPdmObjNode), &usFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    KDNHashTableValue* pFound = nullptr;
    const HRESULT hrFind = KDNHashTableUtil::Find(usFileName, &DrawingsByName, &pFound, TRUE);
    // A failed lookup counts as "not found": its error is dropped and the drawing is inserted as a
    // new name.
    if (FAILED(hrFind)) KDNErrorUtil::ForgetError(hrFind);
    // The cast gives null both for a missing entry and for an entry of another type, so one test
    // covers the two cases.
    const KDNHashTableCatBaseUnknownValue* pStored = dynamic_cast<KDNHashTableCatBaseUnknownValue*>(pFound);
    if (FAILED(hrFind) || !pStored) {
      KDNHashTableCatBaseUnknownValue* pValue =
          new KDNHashTableCatBaseUnknownValue(usFileName, CATBaseUnknown_var(spIPdmObjNode));
      const HRESULT hr = KDNHashTableUtil::Insert(pValue, &DrawingsByName, FALSE, FALSE);
      // The value belongs to the table once it is inserted. After a failed insertion nobody else
      // holds it, so it is deleted here, before the check can leave the method.
      if (FAILED(hr)) delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      continue;
    }
    // This is a reference of its own to the stored drawing. It is needed after the entry has been
    // replaced, when the user is told which drawing was dropped.
    const KDNIPdmObjNode_var spStored = pStored->GetValue();
    KDN_CHECK_VAR(spStored);
    unsigned int StoredGeneration = 0, ThisGeneration = 0;
    KDN_CHECK_HR(Generation(KDNIPdmNode_var(spStored), &StoredGeneration), "generation");
    KDN_CHECK_HR(Generation(KDNIPdmNode_var(spIPdmObjNode), &ThisGeneration), "generation");
    // Strictly greater, so a tie keeps the stored drawing. Generations 2, 5, 5 under one file
    // name: 2 is stored, the first 5 replaces it and 2 is reported, then the second 5 is reported
    // and dropped.
    if (ThisGeneration > StoredGeneration) {
      KDNHashTableCatBaseUnknownValue* pValue =
          new KDNHashTableCatBaseUnknownValue(usFileName, CATBaseUnknown_var(spIPdmObjNode));
      const HRESULT hr = KDNHashTableUtil::Insert(pValue, &DrawingsByName, TRUE, FALSE);
      if (FAILED(hr)) delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      KDN_CHECK_HR(TellDropped(spStored), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    } else {
      KDN_CHECK_HR(TellDropped(spIPdmObjNode), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }
  // The list is refilled from the table, so the download and the search for related files below
  // see the kept drawings and not the dropped ones.
  Drawings.RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = DrawingsByName.Next(iPosition)) Drawings.Append(pValue->GetValue());
  // The drawings go in before their related files, so they also come first in the callback
  // arguments and in the opening loop.
  m_ExpandedPdmObjNodes.Append(Drawings);
  // Related files share the member list with the drawings, because both must be downloaded and
  // both are named to the callback programs. OpenExpandedDrawings sorts them out again by file
  // class.
  if (m_bLoadFileWithLinks) {
    for (int i = 1; i <= Drawings.Size(); i++) {
      KDNIPdmObjNode_var spKept = Drawings[i];
      KDN_CHECK_VAR(spKept);
      CATListValCATBaseUnknown_var RelatedFiles;
      KDN_CHECK_HR(KDNExpandUtil::GetAllRelatedFilePdmNodes(spKept, m_LoadMode, &RelatedFiles, &m_spILoadCtx, TRUE, TRUE,
                                                            TRUE),
                   "KDNExpandUtil::GetAllRelatedFilePdmNodes");
      m_ExpandedPdmObjNodes.Append(RelatedFiles);
    }
  }
  if (KDNDebugUtil::IsTraceOn())
    KDNTraceUtil::PrintNodeStrings(m_ExpandedPdmObjNodes, "ExpandedPdmObjNodes:", TRUE, FALSE, FALSE, FALSE,
                                   CATListValCATUnicodeString());

  // A related-drawing open of its own sets the exchange-folder files aside
  // once; within an open the open does. A drawing that did not arrive is not
  // opened from an older file.
  ExMapScope Scope(this);
  // With no drawings there is nothing to download, but the method goes on: a before-load program
  // still runs, with just "-r" and the setting's name, and EndRelatedDrawingOpen later shows its
  // message.
  if (m_ExpandedPdmObjNodes.Size() > 0) {
    KDN_CHECK_HR(DownloadAllNecessaryFiles(m_ExpandedPdmObjNodes, KDNIPdmNode_var(), FALSE),
                 "DownloadAllNecessaryFiles");
    // Reached after a successful download. If the download fails, the scope ends without this
    // call.
    Scope.Downloaded();
  }

  // The callback programs belong to a related-drawing open of its own. Within another open neither
  // of them is run from here.
  if (m_bDestroyAfterRelatedDrawings) {
    const CATUnicodeString usBeforeLoad = kdn_load_program::Line("OnBeforeLoadCB", TRUE);
    // An empty line means that no program is set, and the drawings are opened directly.
    if (usBeforeLoad.GetLengthInChar() > 0) {
      std::vector<std::string> Arguments;
      KDN_CHECK_HR(RelatedDrawingCallbackArguments("OnBeforeLoadCB", m_ExpandedPdmObjNodes, &Arguments),
                   "RelatedDrawingCallbackArguments");
      // The program gets the complete list, related files included. The opening is passed along as
      // a continuation, which receives the program's exit code.
      const HRESULT hr =
          RunBeforeLoadProgram(kdn_load_program::LineWith(usBeforeLoad, Arguments),
                               static_cast<KDNSystemUtil::Continuation>(&KDNOpenCmd::ContinueExecute2));
      if (FAILED(hr)) return hr;
      // Returns before the opening and the destruction request below, since ContinueExecute2 does
      // both. The command object must therefore outlive this call.
      KDN_RETURN_OK;
    }
  }
  // The same sequence as in ContinueExecute2 for exit code 0: open, end, then request destruction.
  // A step added to one path is needed in the other too.
  unsigned char bOpened = FALSE;
  KDN_CHECK_HR(OpenExpandedDrawings(&bOpened), "OpenExpandedDrawings");
  KDN_CHECK_HR(EndRelatedDrawingOpen(bOpened), "EndRelatedDrawingOpen");
  if (m_bDestroyAfterRelatedDrawings) RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Opens the nodes of file class 3 in list order. The flag tells the caller whether at least one
// was opened. A failing open ends the loop, and the drawings opened before it are not closed here.
HRESULT KDNOpenCmd::OpenExpandedDrawings(unsigned char* pbOpened) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadRelatedDrawing");
  *pbOpened = FALSE;
  // The list of this related-drawing open, whatever an open adds meanwhile.
  const CATListValCATBaseUnknown_var Nodes = m_ExpandedPdmObjNodes;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnExpandedNode = Nodes[i];
    // A null node is an error, whereas a node that is no PDM object is traced and passed over.
    KDN_CHECK_VAR(spIPdmNodeOnExpandedNode);
    KDNIPdmObjNode_var spIPdmObjNode = spIPdmNodeOnExpandedNode;
    if (!spIPdmObjNode) {
      KDN_TRACE("KDNOpenCmd::DownloadRelatedDrawing -> i:", i, ".: '",
                KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnExpandedNode)), "' is not an object, skipping");
      continue;
    }
    KDN_TRACE("KDNOpenCmd::DownloadRelatedDrawing -> i:", i, ".: '",
              KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnExpandedNode)), "' is an object");
    CATBoolean bIsCatiaFileNode = FALSE;
    // Starts at 0, a value that matches none of the classes 1, 2 and 3 tested in these methods.
    KDNCatiaFileClass CatiaFileClass = static_cast<KDNCatiaFileClass>(0);
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, nullptr, &CatiaFileClass),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    KDN_CHECK_ASSERT(bIsCatiaFileNode);
    // The files the drawings need were only downloaded.
    if (static_cast<int>(CatiaFileClass) != 3) continue;
    // Set ahead of the open, so that it is already in force while OpenCatiaFile runs.
    m_bSkipRelatedDrawingDownload = TRUE;
    KDN_CHECK_HR(OpenCatiaFile(spIPdmNodeOnExpandedNode), "OpenCatiaFile");
    *pbOpened = TRUE;
  }
  KDN_RETURN_OK;
}

// Ends in one of three ways. If something was opened within another open, nothing is left to do.
// If something was opened by an open of its own, the after-load program runs, if one is set. If
// nothing was opened, the user gets a message, in both kinds of open.
HRESULT KDNOpenCmd::EndRelatedDrawingOpen(unsigned char bOpened) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadRelatedDrawing");
  if (m_ExpandedPdmObjNodes.Size() > 0 && bOpened) {
    if (!m_bDestroyAfterRelatedDrawings) KDN_RETURN_OK;
    const CATUnicodeString usAfterLoad = kdn_load_program::Line("OnAfterLoadCB", TRUE);
    if (usAfterLoad.GetLengthInChar() == 0) KDN_RETURN_OK;
    std::vector<std::string> Arguments;
    KDN_CHECK_HR(RelatedDrawingCallbackArguments("OnAfterLoadCB", m_ExpandedPdmObjNodes, &Arguments),
                 "RelatedDrawingCallbackArguments");
    const CATUnicodeString usLine = kdn_load_program::LineWith(usAfterLoad, Arguments);
    unsigned long iExitCode = 0;
    // The drawings are open by now, so the program can no longer refuse anything: a failed call is
    // traced and forgotten, and the exit code is not evaluated.
    const HRESULT hr = KDNSystemUtil::SystemCall(usLine, &iExitCode, TRUE, CATUnicodeString(), FALSE, usLine);
    KDN_CHECK_HR_TRACE(hr, "KDNSystemUtil::SystemCall");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "OpenRelatedDrawingTitle", nullptr, 0, "");
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage("KDNUserPrompts", "OpenRelatedDrawingMessage", nullptr, 0, "");
  // Reached with an empty list, but also with a filled one that holds no drawing: three nodes of
  // class 2 are downloaded, none is opened, and this box appears. It only informs, so its result
  // is dropped.
  const HRESULT hr = KDNPromptUtil::ConfirmBoxOK(usTitle, usText);
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// Second half of DownloadRelatedDrawing, run with the exit code of the before-load program. It
// returns nothing, so every failure has to be shown to the user here instead of being passed up.
void KDNOpenCmd::ContinueExecute2(const unsigned long& iExitCode) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::ContinueExecute2");
  // The program's end after its time was up: the open went on then.
  if (!TakeBeforeLoadProgramEnd()) return;
  m_bContinueExecuteRunning = TRUE;
  KDN_TRACE("ExitCode:", static_cast<long long>(iExitCode));
  // An error thrown while the drawings open is caught here, so that it is shown and the
  // destruction request at the end is still reached.
  CATTry {
    if (iExitCode != 0) {
      // Any exit code other than 0 is a refusal: with 1, no drawing is opened, the after-load
      // program does not run, and the user sees the refusal for code 1.
      ShowOpenError(E_FAIL, BeforeLoadRefusal(iExitCode));
    } else {
      unsigned char bOpened = FALSE;
      HRESULT hr = OpenExpandedDrawings(&bOpened);
      // Skipped after a failed open, so the after-load program is not told of drawings that did
      // not open, and the user gets the error instead of the "nothing opened" message.
      if (SUCCEEDED(hr)) hr = EndRelatedDrawingOpen(bOpened);
      if (FAILED(hr)) ShowOpenError(hr, nullptr);
    }
  }
  CATCatch(CATError, pError) { ShowOpenError(E_FAIL, pError); }
  CATEndTry;
  // Placed after the catch block, so it covers success, refusal, failure and a thrown error alike.
  if (m_bDestroyAfterRelatedDrawings) RequestDelayedDestruction();
}

// Finds the 3D documents of a drawing, lets the user or the configured mode decide whether they
// come along, and then loads products as a structure and opens or registers single documents.
// Returning success without setting the abort flag means that the caller may go on with the
// drawing.
HRESULT KDNOpenCmd::DownloadDrawingRelated3DFile(const KDNIPdmNode_var& spIPdmNodeOnDrawing,
                                                 const KDNCatiaFileClass& CatiaFileClass, unsigned char* pbAbortOpenCmd) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadDrawingRelated3DFile");
  KDN_CHECK_ASSERT(pbAbortOpenCmd != NULL);
  KDNIPdmObjNode_var spIPdmObjNodeOnDrawing = spIPdmNodeOnDrawing;
  KDN_CHECK_VAR(spIPdmObjNodeOnDrawing);
  // Class 3 is the class OpenExpandedDrawings opens as a drawing. For any other class, or when
  // links of drawings are ignored, the call succeeds without doing anything.
  if (static_cast<int>(CatiaFileClass) != 3 || KDNGlobVarsUtil::GetIgnoreLinksForDrawing()) KDN_RETURN_OK;

  CATUnicodeString usDocToDrawing;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_TO_DRW, &usDocToDrawing),
               "KDNPdmSessionUtil::GetPdmRelationType");
  // The relation must be one the schema knows, whether or not the graph
  // holds the drawing's documents already.
  KDNSchemaRelation* pDocToDrawingRelation = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usDocToDrawing, &pDocToDrawingRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pDocToDrawingRelation != NULL);
  const KDNExpDlgRelExpandInfo DocToDrawingExpand(pDocToDrawingRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var RelNodes, Candidates;
  // The graph is asked first. The expansion below runs only if it knows no document, which spares
  // a request when the relation was expanded before.
  KDN_CHECK_HR(spIPdmObjNodeOnDrawing->GetRightNodes(usDocToDrawing, &RelNodes, &Candidates, MOST_RECENTLY_UPDATED_NODES,
                                                     TRUE, CATListValCATUnicodeString(), FALSE),
               "spIPdmObjNodeOnDrawing->GetRightNodes");
  if (Candidates.Size() == 0)
    KDN_CHECK_HR(
        KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNodeOnDrawing, DocToDrawingExpand, nullptr, &Candidates, TRUE),
        "KDNExpandUtil::ExpandRelationOnNode");
  // The documents the creating load handles already are left out.
  if (m_pRepNodeList) {
    // Runs backwards because entries are removed on the way. With three candidates, removing the
    // second moves the third to position 2, which has been checked already, and the loop goes on
    // with 1.
    for (int i = Candidates.Size(); i >= 1; i--) {
      KDNIPdmNode_var spIPdmNodeOnCandidate = Candidates[i];
      KDN_CHECK_VAR(spIPdmNodeOnCandidate);
      for (int j = m_pRepNodeList->Size(); j >= 1; j--) {
        KDNIRepNode_var spIRepNode = (*m_pRepNodeList)[j];
        KDN_CHECK_VAR(spIRepNode);
        KDNIPdmNode_var spIPdmNode;
        KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
        // Compared with IsEqual and not by pointer, so two node objects can count as the same
        // document. A rep node without a PDM node matches nothing.
        if (!!spIPdmNode && spIPdmNode->IsEqual(spIPdmNodeOnCandidate)) {
          Candidates.RemovePosition(i);
          // Needed after the removal: position i now holds another candidate or none, and a second
          // match would remove the wrong entry.
          break;
        }
      }
    }
  }
  // Also reached when every candidate was removed above. The user is not asked about documents
  // that are being loaded anyway.
  if (Candidates.Size() == 0) {
    KDN_TRACE("KDNOpenCmd::DownloadDrawingRelated3DFile -> No 3D file related to ",
              KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnDrawing)));
    KDN_RETURN_OK;
  }

  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  if (bBomMode) {
    // A 3D document of the part it belongs to is the part's own: nothing to
    // add.
    CATUnicodeString usPartToFile;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFile),
                 "KDNPdmSessionUtil::GetPdmRelationType");
    // Each candidate's part number is compared with the numbers of the parts it hangs on. A
    // candidate P-100 with the parts P-200 and P-100 matches on the second part.
    for (int i = 1; i <= Candidates.Size(); i++) {
      KDNIPdmNode_var spIPdmNodeOnCandidate = Candidates[i];
      KDN_CHECK_VAR(spIPdmNodeOnCandidate);
      KDNIPdmObjNode_var spIPdmObjNodeOnCandidate = spIPdmNodeOnCandidate;
      KDN_CHECK_VAR(spIPdmObjNodeOnCandidate);
      CATUnicodeString usPartNumber;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnCandidate, &usPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      CATListValCATBaseUnknown_var PartRelNodes, Parts;
      KDN_CHECK_HR(spIPdmObjNodeOnCandidate->GetRightNodes(usPartToFile, &PartRelNodes, &Parts,
                                                           MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                           CATListValCATUnicodeString(), FALSE),
                   "spIPdmObjNodeOnCandidate->GetRightNodes");
      // Without a part-to-file relation in the graph, the server is asked.
      if (PartRelNodes.Size() == 0) {
        KDNSchemaRelation* pPartToFileRelation = nullptr;
        KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usPartToFile, &pPartToFileRelation, CATUnicodeString()),
                     "KDNSchemaUtil::GetSchemaRelationPtr");
        KDN_CHECK_ASSERT(pPartToFileRelation != NULL);
        // The second argument is FALSE here, unlike in the document-to-drawing expansion. The two
        // relations are not expanded with the same settings, so this object cannot be replaced by
        // the one above.
        const KDNExpDlgRelExpandInfo PartToFileExpand(pPartToFileRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
        KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNodeOnCandidate, PartToFileExpand, &PartRelNodes,
                                                         &Parts, TRUE),
                     "KDNExpandUtil::ExpandRelationOnNode");
      }
      for (int j = 1; j <= Parts.Size(); j++) {
        KDNIPdmNode_var spIPdmNodeOnPart = Parts[j];
        KDN_CHECK_VAR(spIPdmNodeOnPart);
        CATUnicodeString usPartsNumber;
        KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, &usPartsNumber, FALSE, TRUE),
                     "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        // One match ends the whole method, before any question is asked and without looking at the
        // remaining candidates. The drawing itself still opens, as the abort flag stays untouched.
        if (usPartsNumber == usPartNumber) KDN_RETURN_OK;
      }
    }
  }

  // Any of the three mode settings takes the place of the question. Without one of them, the user
  // decides.
  const bool bByMode =
      m_bOpenDrawingWithRelatedAsSaved || m_bOpenDrawingWithRelatedCurrent || m_bOpenDrawingWithRelatedLatestReleased;
  bool bUserSaidYes = false;
  if (!bByMode) {
    const CATUnicodeString usTitle =
        CATMsgCatalog::BuildMessage("KDNUserPrompts", "OpenDrawingRelated3DFileTitle", nullptr, 0, "");
    const CATUnicodeString usText =
        CATMsgCatalog::BuildMessage("KDNUserPrompts", "OpenDrawingRelated3DFileMessage", nullptr, 0, "");
    // Preset to "none", which is handled like Cancel below: a box that returns without setting an
    // answer does not count as consent.
    KDNPromptResult Answer = KDN_PROMPT_RESULT_NONE;
    KDN_CHECK_HR(KDNPromptUtil::ConfirmBoxYesNoCancel(usTitle, usText, &Answer, CATUnicodeString()),
                 "KDNPromptUtil::ConfirmBoxYesNoCancel");
    // No and Cancel differ: No leaves out the 3D documents and lets the drawing open, while any
    // answer other than Yes or No sets the abort flag. Both return success, so the caller has to
    // look at the flag.
    if (Answer == KDN_PROMPT_RESULT_NO) KDN_RETURN_OK;
    if (Answer != KDN_PROMPT_RESULT_YES) {
      *pbAbortOpenCmd = TRUE;
      KDN_RETURN_OK;
    }
    // Remembered because an explicit Yes outranks the setting for linked documents further down.
    bUserSaidYes = true;
  } else {
    // The documents of the mode's configuration, asked of the server again.
    const char* pcConfiguration = m_bOpenDrawingWithRelatedCurrent          ? "Current"
                                  : m_bOpenDrawingWithRelatedLatestReleased ? "Released"
                                                                            : "AsSaved";
    // The documents found so far decided only whether the call gets this far. The expansion for
    // the mode fills the list anew, so the two results do not mix.
    Candidates.RemoveAll();
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_TO_DRW, &usDocToDrawing),
                 "KDNPdmSessionUtil::GetPdmRelationType");
    KDNSchemaRelation* pModeRelation = nullptr;
    // The configuration is passed under its fixed name here, whereas LoadDrawingRelatedProduct
    // takes the names for the document structure from the session's settings.
    KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usDocToDrawing, &pModeRelation, pcConfiguration),
                 "KDNSchemaUtil::GetSchemaRelationPtr");
    KDN_CHECK_ASSERT(pModeRelation != NULL);
    const KDNExpDlgRelExpandInfo ModeExpand(pModeRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNodeOnDrawing, ModeExpand, nullptr, &Candidates, TRUE),
                 "KDNExpandUtil::ExpandRelationOnNode");
  }

  // The structure load reads and resets it; a CATPart opened directly or a
  // failure on the way does not, so it is taken back here on every exit.
  KDN_CHECK_HR(KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE), "KDNGlobVarsUtil::SetIsDrawingRelated3DFile");
  struct MarkReset {
    // A destructor cannot return a result, so an error from the reset is dropped. The object lives
    // until the method ends, which keeps the mark set for all candidates of the loop.
    ~MarkReset() { KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetIsDrawingRelated3DFile(FALSE)); }
  } ResetMark;
  for (int i = 1; i <= Candidates.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnCandidate = Candidates[i];
    KDN_CHECK_VAR(spIPdmNodeOnCandidate);
    KDNIPdmObjNode_var spIPdmObjNodeOnCandidate = spIPdmNodeOnCandidate;
    const CATUnicodeString usLabel = KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnCandidate));
    if (!spIPdmObjNodeOnCandidate) {
      KDN_TRACE("KDNOpenCmd::DownloadDrawingRelated3DFile -> i:", i, ".: '", usLabel, "' is not an object, skipping");
      continue;
    }
    KDN_TRACE("KDNOpenCmd::DownloadDrawingRelated3DFile -> i:", i, ".: '", usLabel, "' is an object");
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass CandidateClass = static_cast<KDNCatiaFileClass>(0);
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnCandidate, &bIsCatiaFileNode, nullptr, &CandidateClass),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    KDN_CHECK_ASSERT(bIsCatiaFileNode);
    // Class 1 is loaded with its structure and class 2 as a single document. A candidate of any
    // other class is passed over.
    if (static_cast<int>(CandidateClass) == 1) {
      m_bSkipRelatedDrawingDownload = TRUE;
      KDN_CHECK_HR(LoadDrawingRelatedProduct(spIPdmNodeOnCandidate, bBomMode), "LoadDrawingRelatedProduct");
    } else if (static_cast<int>(CandidateClass) == 2) {
      m_bSkipRelatedDrawingDownload = TRUE;
      // TRUE is the preset in case the setting cannot be read. That failure is traced and does not
      // stop the candidate.
      CATBoolean bOpenLinkedDocuments = TRUE;
      const HRESULT hr = KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinkedDocuments);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetOpenLinkedDocuments");
      KDNErrorUtil::ForgetError(hr);
      // With the setting off, a Yes from the user still opens the document. With the setting off
      // and a mode chosen, nobody was asked, so the file is downloaded and made known to the load
      // manager but not opened.
      if (bOpenLinkedDocuments || bUserSaidYes) {
        KDN_CHECK_HR(OpenCatiaFile(spIPdmNodeOnCandidate), "OpenCatiaFile");
      } else {
        KDN_TRACE("KDNOpenCmd::DownloadDrawingRelated3DFile -> '", usLabel, "' bOpenLinkedDocuments is FALSE");
        // The download comes first: if the file does not arrive, the call fails and the load
        // manager is not given an entry for it.
        KDN_CHECK_HR(DownloadFileToExMap(spIPdmNodeOnCandidate), "DownloadFileToExMap");
        CATUnicodeString usPartNumber;
        KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnCandidate, &usPartNumber, FALSE, TRUE),
                     "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnCandidate, nullptr, usPartNumber, KDNIPdmNode_var(),
                                                          nullptr),
                     "g_KDNLoadManager.AddCatiaFilePdmItem");
      }
    }
  }
  KDN_RETURN_OK;
}

// Builds a new tree for the product, expands its document structure in the wanted configuration
// and loads it. Afterwards it looks up the loaded product in the session and fetches the original
// files its children still lack.
HRESULT KDNOpenCmd::LoadDrawingRelatedProduct(const KDNIPdmNode_var& spIPdmNodeOnProduct, unsigned char bBomMode) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadDrawingRelated3DFile");
  KDNIRepNodeCont_var spIRepNodeCont;
  CATListValCATBaseUnknown_var RepNodes;
  KDN_CHECK_HR(GetRepNodesOfNewTree(spIPdmNodeOnProduct, &spIRepNodeCont, &RepNodes), "GetRepNodesOfNewTree");
  CATUnicodeString usDocStructure;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usDocStructure),
               "KDNPdmSessionUtil::GetPdmRelationType");
  CATUnicodeString usAsSaved = "AsSaved", usCurrent = "Current", usReleased = "Released";
  const HRESULT hrValues = KDNPdmSessionUtil::GetCadStructureExpandValues(&usAsSaved, &usCurrent, &usReleased);
  if (FAILED(hrValues)) {
    KDN_CHECK_HR_TRACE(hrValues, "KDNPdmSessionUtil::GetCadStructureExpandValues");
    KDNErrorUtil::ForgetError(hrValues);
    // All three names are set again, because the failed call may have changed some of them. A
    // mixture of site names and defaults is thus ruled out.
    usAsSaved = "AsSaved";
    usCurrent = "Current";
    usReleased = "Released";
  }
  // Current comes before released if both are set, the same order as in
  // DownloadDrawingRelated3DFile. As-saved also serves the case where no mode is set and the user
  // answered Yes.
  const CATUnicodeString usConfiguration = m_bOpenDrawingWithRelatedCurrent          ? usCurrent
                                           : m_bOpenDrawingWithRelatedLatestReleased ? usReleased
                                                                                     : usAsSaved;
  KDNSchemaRelation* pRelation = nullptr;
  HRESULT hr = KDNSchemaUtil::GetSchemaRelationPtr(usDocStructure, &pRelation, usConfiguration);
  // The fallback applies only if neither current nor released was asked for. A missing released
  // relation, for example, fails the call, so the user does not get the current structure in its
  // place.
  if ((FAILED(hr) || !pRelation) && !m_bOpenDrawingWithRelatedCurrent && !m_bOpenDrawingWithRelatedLatestReleased) {
    // A schema without an as-saved structure takes the current one.
    KDNErrorUtil::ForgetError(hr);
    // Cleared so that the assertion below judges the second lookup and not a pointer left by the
    // first.
    pRelation = nullptr;
    hr = KDNSchemaUtil::GetSchemaRelationPtr(usDocStructure, &pRelation, usCurrent);
  }
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, TRUE, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode = RepNodes[i];
    KDN_CHECK_VAR(spIRepNode);
    CATListValCATBaseUnknown_var ResultRepNodes;
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIRepNode, ExpandInfo, TRUE, nullptr, nullptr, &ResultRepNodes),
                 "KDNExpandUtil::ExpandRelationOnNode");
    // On the BOM part structure the CATIA files among the expanded nodes get their children
    // through a further expansion. It must come before LoadFoundStructure, which loads what the
    // tree holds by then.
    if (bBomMode) {
      CATListValCATBaseUnknown_var FileRepNodes;
      for (int j = 1; j <= ResultRepNodes.Size(); j++) {
        KDNIRepNode_var spIRepNodeOnResult = ResultRepNodes[j];
        KDN_CHECK_VAR(spIRepNodeOnResult);
        KDNIPdmNode_var spIPdmNode;
        KDN_CHECK_HR(spIRepNodeOnResult->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNodeOnResult->GetPdmNode");
        KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
        KDN_CHECK_VAR(spIPdmObjNode);
        CATBoolean bIsCatiaFileNode = FALSE;
        KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode), "KDNPdmGraphUtil::IsCatiaFileNode");
        if (bIsCatiaFileNode) FileRepNodes.Append(ResultRepNodes[j]);
      }
      // Without a CATIA file among the results the extra expansion is skipped, and the information
      // list is not emptied either.
      if (FileRepNodes.Size() > 0) {
        CATUnicodeString usResponse;
        KDN_CHECK_HR(KDNExpandUtil::ExpandBomChildrenInNonBom(FileRepNodes, &usResponse, nullptr, nullptr),
                     "KDNExpandUtil::ExpandBomChildrenInNonBom");
        const HRESULT hrEmpty = KDNUserInterfaceUtil::EmptyInfoListDialog();
        // Emptying the list is secondary: if it fails, the structure is loaded all the same.
        KDNErrorUtil::ForgetError(hrEmpty);
      }
    }
    KDN_CHECK_HR(LoadFoundStructure(spIRepNode, FALSE), "LoadFoundStructure");
  }
  KDN_TRACE("KDNOpenCmd::DownloadDrawingRelated3DFile, loaded CATProduct of node ",
            KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnProduct)), " ; download missing related original files");
  KDNIPdmObjNode_var spIPdmObjNodeOnProduct = spIPdmNodeOnProduct;
  KDN_CHECK_VAR(spIPdmObjNodeOnProduct);
  unsigned char bIsLoaded = FALSE;
  CATIProduct_var spIProductOnLoaded;
  // Runs after the load, as it searches the session for the product that the loop above brought
  // in.
  KDN_CHECK_HR(KDNDocUtil::CorrespondingFileIsLoadedInSession(spIPdmObjNodeOnProduct, &bIsLoaded, &spIProductOnLoaded,
                                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
               "KDNDocUtil::CorrespondingFileIsLoadedInSession");
  // A product that is not in the session has no children to read file names from, so the call ends
  // here with success.
  if (!bIsLoaded) KDN_RETURN_OK;
  KDNIPsnNode_var spIPsnNode = spIProductOnLoaded;
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var ReferenceChildren;
  CATListValCATUnicodeString FileNames;
  // The file names are what counts here; the child nodes are collected along with them and not
  // used further.
  KDN_CHECK_HR(spIPsnNode->GetAllReferenceChildNodes(&ReferenceChildren, KDN_BOM_TYPE_ALL, &FileNames,
                                                     KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNode->GetAllReferenceChildNodes");
  KDN_CHECK_HR(KDNFileUtil::DownloadMissingOriginalFiles(FileNames), "KDNFileUtil::DownloadMissingOriginalFiles");
  KDN_RETURN_OK;
}
