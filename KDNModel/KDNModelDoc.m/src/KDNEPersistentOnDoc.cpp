// The PDM document's persistence: the window's rep trees and the PDM nodes
// behind them written into the document's file, and the file read when the
// document is opened (the file itself: KDNKdnDocFile).
//
// Saving builds the whole text first, then KDNKdnDocFile writes a new archive
// and renames it over the file, so a failure leaves the file as it was. A
// failure is shown to the user and thrown, so that the save fails. A file
// whose content the window does not show completely (not read, or read only
// in part) is never written over.
//
// Opening reads and checks the whole file before anything changes; a file
// the reader refuses ends the open (thrown) and changes nothing.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNModelDocExtensions.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNStringUtil.h"

namespace {

// A section is assembled in a chunk that is moved into the section only when
// it passes the length limit, so that the section itself grows in a few large
// steps however many elements it holds.
class KdnDocSectionWriter {
 public:
  // The start tag goes into the section at once, so a section without elements still ends up
  // complete after Finish. Only the pointer to the tag is kept, so the string must outlive the
  // writer; the callers pass the constants of KDNKdnDocFile.
  explicit KdnDocSectionWriter(const char* pcTag)
      : m_pcTag(pcTag),
        m_usSection(KDNKdnDocFile::SectionStartTag(pcTag)),
        m_iLimit(KDNGlobVarsUtil::MaxStringLengthWhenSavingKDNDoc()) {}

  // The chunk the next element is appended to.
  CATUnicodeString* Chunk() { return &m_usChunk; }

  // Called after each element: a chunk over the limit goes into the section.
  HRESULT ElementAppended() {
    // The limit is tested after the element is in, so a chunk may pass it by one element. With a
    // limit of 1000, a chunk of 1000 characters stays where it is, and one of 1001 is moved and
    // the chunk starts again empty.
    KDN_DEBUG_SCOPE("KdnDocSectionWriter::ElementAppended");
    if (m_usChunk.GetLengthInChar() <= m_iLimit) KDN_RETURN_OK;
    HRESULT hr = KDNStringUtil::AppendToString(m_usChunk, &m_usSection);
    KDN_CHECK_HR(hr, "KDNStringUtil::AppendToString");
    m_usChunk = "";
    KDN_RETURN_OK;
  }

  // The rest of the chunk and the end tag into the section, and the section
  // once onto the caller's text.
  HRESULT Finish(CATUnicodeString* pusXml) {
    // To be called once, after the last element: it closes the section, and anything appended
    // later would stand behind the end tag or be lost in the chunk. The caller's text is touched
    // only by the last append, so it never receives half a section.
    KDN_DEBUG_SCOPE("KdnDocSectionWriter::Finish");
    KDN_CHECK_ASSERT(pusXml != NULL);
    HRESULT hr = S_OK;
    if (m_usChunk.GetLengthInChar() > 0) {
      hr = KDNStringUtil::AppendToString(m_usChunk, &m_usSection);
      KDN_CHECK_HR(hr, "KDNStringUtil::AppendToString");
      m_usChunk = "";
    }
    hr = KDNStringUtil::AppendToString(KDNKdnDocFile::SectionEndTag(m_pcTag), &m_usSection);
    KDN_CHECK_HR(hr, "KDNStringUtil::AppendToString");
    hr = KDNStringUtil::AppendToString(m_usSection, pusXml);
    KDN_CHECK_HR(hr, "KDNStringUtil::AppendToString");
    KDN_RETURN_OK;
  }

 private:
  const char* m_pcTag;
  CATUnicodeString m_usSection;
  CATUnicodeString m_usChunk;
  int m_iLimit;
};

// Empties the PDM-node table, deleting its values, however the save ends.
struct PdmNodeTableCleanup {
  CATHashTabKDNHashTableCatBaseUnknownValue* pTable;
  // A destructor can't hand back a result, so a failure to empty the table goes unreported on this
  // path. The size test makes it do nothing when the save has already emptied the table itself.
  ~PdmNodeTableCleanup() {
    if (pTable && pTable->Size() > 0) KDNHashTableUtil::RemoveAll(pTable, TRUE);
  }
};

}  // namespace

// Registered as a data extension, so the path, compression flag and suffix below belong to one
// document each and last as long as it does.
CATImplementClass(KDNEPersistentOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
CATImplementBOA(CATIPersistent, KDNEPersistentOnDoc);

KDNEPersistentOnDoc::KDNEPersistentOnDoc() : m_bCompressFile(TRUE), m_usTempSuffix(KDNKdnDocFile::MemberSuffix) {}

KDNEPersistentOnDoc::~KDNEPersistentOnDoc() {}

CATBoolean KDNEPersistentOnDoc::Dirty() { return FALSE; }

// Does not return. The last error recorded for the HRESULT is used, or an internal error made on
// the spot, so that there is an object both to show and to throw. If showing it fails, that second
// error is forgotten so that the first one is still the one thrown.
void KDNEPersistentOnDoc::ReportAndThrow(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNEPersistentOnDoc", pcFile, iLine);
  const HRESULT hrPrompt = KDNPromptUtil::PromptKdnMessage(pError);
  if (FAILED(hrPrompt)) {
    KDNErrorUtil::ForgetError(hrPrompt);
    KDN_TRACE_LINE("KDNEPersistentOnDoc -> the failure could not be shown to the user");
  }
  CATError::Throw(pError, pcFile, iLine);
}

HRESULT KDNEPersistentOnDoc::WriteTo(const CATUnicodeString& usPath, CATBoolean bMayReplace, CATBoolean bAskForWindow) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteTo");
  CATUnicodeString usText;
  // Save As asks for the window whose content is written (only traced when
  // it is no PDM window); the handle is not kept.
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  // The text is complete before the path is looked at, so a window that can't be written out ends
  // the save before any file work starts. A NULL handle tells the callee to skip the window
  // lookup.
  HRESULT hr = WriteWindowContentToKdnDoc(&usText, bAskForWindow ? &spIKdnFrmWindow : NULL);
  KDN_CHECK_HR(hr, "WriteWindowContentToKdnDoc");
  hr = KDNKdnDocFile::WriteDocument(usPath, usText, bMayReplace ? 1 : 0);
  KDN_CHECK_HR(hr, "KDNKdnDocFile::WriteDocument");
  KDN_RETURN_OK;
}

void KDNEPersistentOnDoc::Save() {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::Save");
  // A document without a path has no file to write to; the call ends quietly, and SaveAs is what
  // gives it a path.
  if (m_usFilePath.GetLengthInChar() == 0) return;
  KDNEKdnDocInfoOnDoc* pDocInfo = KDNEKdnDocInfoOnDoc::Of(GetImpl());
  // Without the document info nobody can tell whether the window shows the whole file, so
  // replacing is denied. The save can still succeed then if the path holds nothing or only the
  // placeholder of a new document.
  const CATBoolean bMayReplace = pDocInfo ? pDocInfo->MayReplaceOwnFile() : FALSE;
  const HRESULT hr = WriteTo(m_usFilePath, bMayReplace, FALSE);
  if (FAILED(hr)) {
    KDN_TRACE("KDNEPersistentOnDoc::Save -> saving '", m_usFilePath, "' FAILED");
    ReportAndThrow(hr, __FILE__, __LINE__);
  }
  // From here on the file holds what the window shows. This must stay behind the failure check:
  // set earlier, a failed save would mark an unread file as fully read and the next save could
  // write over it.
  if (pDocInfo) pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::FullyRead);
}

void KDNEPersistentOnDoc::SaveAs(const char* iStorageName, CATBoolean iBecomesCurrent) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::SaveAs");
  const CATUnicodeString usNewPath(iStorageName ? iStorageName : "");
  KDN_TRACE("new path '", usNewPath, "', becomes current: ", iBecomesCurrent ? "TRUE" : "FALSE", ", old path '",
            m_usFilePath, "'");
  if (usNewPath.GetLengthInChar() == 0) return;
  KDNEKdnDocInfoOnDoc* pDocInfo = KDNEKdnDocInfoOnDoc::Of(GetImpl());
  // Another file is replaced as the user chose; the document's own file only
  // when the window shows all of it.
  const CATUnicodeString usOwnPath = pDocInfo ? pDocInfo->GetFilePath() : m_usFilePath;
  CATBoolean bMayReplace = TRUE;
  // Both paths are compared because they can differ: Load sets m_usFilePath first, but returns
  // before passing it to the document info when nobody is logged in. Comparing only with the
  // info's path would then treat the unread file as a foreign one and replace it.
  if (usNewPath == usOwnPath || usNewPath == m_usFilePath) bMayReplace = pDocInfo ? pDocInfo->MayReplaceOwnFile() : FALSE;
  const HRESULT hr = WriteTo(usNewPath, bMayReplace, TRUE);
  if (FAILED(hr)) {
    KDN_TRACE("KDNEPersistentOnDoc::SaveAs -> saving '", usNewPath, "' FAILED");
    ReportAndThrow(hr, __FILE__, __LINE__);
  }
  // The path and the document info change only after the file was written, so a failed SaveAs
  // leaves the document tied to its old file.
  m_usFilePath = usNewPath;
  if (pDocInfo) {
    pDocInfo->SetFilePath(usNewPath);
    pDocInfo->SetCompressFile(m_bCompressFile);
    pDocInfo->SetTempSuffix(m_usTempSuffix);
    pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::FullyRead);
  }
}

void KDNEPersistentOnDoc::SaveAs_B(const _SEQUENCE_octet&, CATBoolean) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::SaveAs_B");
  KDNPromptUtil::PromptMessage("SavingKDNDocumentsNotYetImplemented", KDN_PROMPT_STYLE_INFORMATION,
                               "SavingKDNDocumentsNotYetImplementedTitle", "", "");
}

void KDNEPersistentOnDoc::Load(const char* iStorageName, int iReadOnly) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::Load");
  m_usFilePath = iStorageName ? iStorageName : "";
  KDN_TRACE("path '", m_usFilePath, "', read only: ", iReadOnly);
  KDNEKdnDocInfoOnDoc* pDocInfo = KDNEKdnDocInfoOnDoc::Of(GetImpl());
  if (!pDocInfo) {
    KDN_CHECK_VAR_TRACE(KDNIKdnDocInfo_var(GetImpl()));
    return;
  }
  // Until it is read, whatever stands at the path is not written over.
  pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::NotRead);
  // Content from an earlier load is dropped now, so that none of the early exits below leaves it
  // behind for the new path.
  pDocInfo->SetLoadedContent(nullptr);

  CATUnicodeString usUser;
  const HRESULT hrUser = KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL, 1, NULL);
  KDN_CHECK_HR_TRACE(hrUser, "KDNPdmSessionUtil::GetSessionLoginInformation");
  // A failed query counts as nobody being logged in, whatever it may have put into the string. The
  // document then stays in the state NotRead, which protects the file at the path from the next
  // save.
  if (FAILED(hrUser)) usUser = "";
  if (usUser.GetLengthInChar() == 0) {
    KDN_TRACE("KDNEPersistentOnDoc::Load -> nobody is logged in, the document is not read");
    return;
  }
  if (m_usFilePath.GetLengthInChar() > 0) {
    // The content stays owned here until it is moved to the document info, so the throw below
    // frees it.
    std::unique_ptr<KDNKdnDocContent> pContent(new KDNKdnDocContent());
    const HRESULT hr = KDNKdnDocFile::ReadDocument(m_usFilePath, pContent.get());
    if (FAILED(hr)) {
      KDN_TRACE("KDNEPersistentOnDoc::Load -> '", m_usFilePath, "' is refused");
      CATError* pError = CATError::CATGetLastError(hr);
      if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNKdnDocFile::ReadDocument",
                                                           __FILE__, __LINE__);
      CATError::Throw(pError, __FILE__, __LINE__);
    }
    // Success with another state than Read means that there was nothing to read: no file at the
    // path, or only a placeholder. A later save may then fill that path.
    if (pContent->eState == KDNKdnDocContent::Read)
      pDocInfo->SetLoadedContent(std::move(pContent));
    else
      pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::NothingToRead);
  }
  pDocInfo->SetFilePath(m_usFilePath);
  pDocInfo->SetCompressFile(m_bCompressFile);
  pDocInfo->SetTempSuffix(m_usTempSuffix);
}

void KDNEPersistentOnDoc::Load_B(const _SEQUENCE_octet&, int) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::Load_B");
  KDN_TRACE("KDNEPersistentOnDoc::Load_B -> called");
}

// Builds the document text from the window: the start tag, the root rep nodes, the other rep
// nodes, the PDM nodes, the end tag. The container must already know its window, otherwise the
// save fails. Both results are assigned only at the end, so a failure hands out no partial text.
HRESULT KDNEPersistentOnDoc::WriteWindowContentToKdnDoc(CATUnicodeString* pusKdnDocText,
                                                        KDNIKdnFrmWindow_var* pspIKdnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteWindowContentToKdnDoc");
  KDN_CHECK_ASSERT(pusKdnDocText != NULL);
  KDNIKdnDocInfo_var spIKdnDocInfo(GetImpl());
  KDN_CHECK_VAR(spIKdnDocInfo);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = spIKdnDocInfo->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIKdnDocInfo->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATBoolean bFrmWindowPtrIsSet = FALSE;
  hr = spIRepNodeCont->KdnFrmWindowPtrIsSet(&bFrmWindowPtrIsSet);
  KDN_CHECK_HR(hr, "spIRepNodeCont->KdnFrmWindowPtrIsSet");
  KDN_CHECK_ASSERT(bFrmWindowPtrIsSet);
  CATFrmNavigGraphicWindow* pFrmWindow = NULL;
  hr = spIRepNodeCont->GetKdnFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetKdnFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);

  CATUnicodeString usText = KDNKdnDocFile::DocumentStartTag();
  CATListValCATBaseUnknown_var NonRootRepNodes, AllRepNodes;
  // This step has to come first, as it also fills the two lists that the next sections are made
  // from.
  hr = WriteRootRepNodeXmlAndCollectRepNodes(&usText, &NonRootRepNodes, &AllRepNodes);
  KDN_CHECK_HR(hr, "WriteRootRepNodeXmlAndCollectRepNodes");
  hr = WriteNonRootRepNodeXml(NonRootRepNodes, &usText);
  KDN_CHECK_HR(hr, "WriteNonRootRepNodeXml");
  CATHashTabKDNHashTableCatBaseUnknownValue PdmNodeHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                      KDNHashTableCatBaseUnknownValue::Compare,
                                                      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  // Declared after the table, so it is destroyed before it and still finds it alive on each early
  // return.
  PdmNodeTableCleanup Cleanup{&PdmNodeHt};
  hr = BuildPdmNodeHashtable(AllRepNodes, &PdmNodeHt);
  KDN_CHECK_HR(hr, "BuildPdmNodeHashtable");
  hr = WritePdmNodeXml(PdmNodeHt, &usText);
  KDN_CHECK_HR(hr, "WritePdmNodeXml");
  usText += KDNKdnDocFile::DocumentEndTag();
  // Emptied here as well as in the cleanup, because here a failure can still be reported and ends
  // the save.
  hr = KDNHashTableUtil::RemoveAll(&PdmNodeHt, TRUE);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");

  if (pspIKdnFrmWindow) {
    *pspIKdnFrmWindow = KDNIKdnFrmWindow_var(pFrmWindow);
    if (!*pspIKdnFrmWindow) KDN_TRACE("KDNEPersistentOnDoc -> the window is no PDM window");
  }
  *pusKdnDocText = usText;
  KDN_RETURN_OK;
}

// Writes the roots and gathers the nodes below them in the same pass. For roots A and B with one
// child each, A1 and B1, the list of all nodes becomes A, B, A1, B1 and the non-root list A1, B1.
// The lists are appended to and not cleared, so the caller passes them empty.
HRESULT KDNEPersistentOnDoc::WriteRootRepNodeXmlAndCollectRepNodes(CATUnicodeString* pusXml,
                                                                    CATListValCATBaseUnknown_var* pNonRootRepNodes,
                                                                    CATListValCATBaseUnknown_var* pAllRepNodes) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteRootRepNodeXmlAndCollectRepNodes");
  KDN_CHECK_ASSERT(pusXml != NULL);
  KDN_CHECK_ASSERT(pNonRootRepNodes != NULL);
  KDN_CHECK_ASSERT(pAllRepNodes != NULL);
  KDNIKdnDocInfo_var spIKdnDocInfo(GetImpl());
  KDN_CHECK_VAR(spIKdnDocInfo);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = spIKdnDocInfo->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIKdnDocInfo->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var Roots;
  hr = spIRepNodeCont->GetRepRootNodes(&Roots, FALSE, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");
  pAllRepNodes->Append(Roots);
  KdnDocSectionWriter Section(KDNKdnDocFile::RootRepNodesTag);
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spIRepNode(Roots[i]);
    KDN_CHECK_VAR(spIRepNode);
    hr = spIRepNode->ToXml(Section.Chunk());
    KDN_CHECK_HR(hr, "spIRepNode->ToXml");
    hr = Section.ElementAppended();
    KDN_CHECK_HR(hr, "KdnDocSectionWriter::ElementAppended");
    CATListValCATBaseUnknown_var Descendants;
    hr = spIRepNode->GetAllChildren(&Descendants, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetAllChildren");
    for (int j = 1; j <= Descendants.Size(); j++) {
      pNonRootRepNodes->Append(Descendants[j]);
      pAllRepNodes->Append(Descendants[j]);
    }
  }
  hr = Section.Finish(pusXml);
  KDN_CHECK_HR(hr, "KdnDocSectionWriter::Finish");
  KDN_RETURN_OK;
}

// An empty list still produces the section with its two tags. That is needed, because
// ParseDocumentText refuses a document with sections in which this one is not there exactly once.
HRESULT KDNEPersistentOnDoc::WriteNonRootRepNodeXml(const CATListValCATBaseUnknown_var& NonRootRepNodes,
                                                    CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteNonRootRepNodeXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  KDN_TRACE("non-root rep nodes: ", NonRootRepNodes.Size());
  KdnDocSectionWriter Section(KDNKdnDocFile::OtherRepNodesTag);
  HRESULT hr = S_OK;
  for (int i = 1; i <= NonRootRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(NonRootRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    hr = spIRepNode->ToXml(Section.Chunk());
    KDN_CHECK_HR(hr, "spIRepNode->ToXml");
    hr = Section.ElementAppended();
    KDN_CHECK_HR(hr, "KdnDocSectionWriter::ElementAppended");
  }
  hr = Section.Finish(pusXml);
  KDN_CHECK_HR(hr, "KdnDocSectionWriter::Finish");
  KDN_RETURN_OK;
}

// Several rep nodes can stand for the same PDM node, which must be written only once. Rep nodes
// with the PDM keys P1, P2, P1 give two entries, P1 and P2; the third is skipped.
HRESULT KDNEPersistentOnDoc::BuildPdmNodeHashtable(const CATListValCATBaseUnknown_var& AllRepNodes,
                                                   CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::BuildPdmNodeHashtable");
  KDN_CHECK_ASSERT(pPdmNodeHt != NULL);
  // An empty window needs no PDM nodes, so it can be saved without asking for the global
  // container.
  if (AllRepNodes.Size() == 0) KDN_RETURN_OK;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  for (int i = 1; i <= AllRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(AllRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usPdmKey;
    hr = spIRepNode->GetPdmNodeKey(&usPdmKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeKey");
    KDNHashTableValue* pExisting = NULL;
    if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, pPdmNodeHt, &pExisting, FALSE)) && pExisting) {
      KDN_TRACE("PDM node already entered: ", usPdmKey);
      continue;
    }
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(usPdmKey, &spIPdmNode, &bFound);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
    // A rep node whose PDM node is unknown ends the save, since the file would otherwise hold a
    // PdmKey that leads to no saved node.
    KDN_CHECK_ASSERT(bFound);
    KDN_CHECK_VAR(spIPdmNode);
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usPdmKey, spIPdmNode);
    hr = KDNHashTableUtil::Insert(pValue, pPdmNodeHt, TRUE, TRUE);
    // The table owns the value only once it is inserted. The delete has to stand before the check,
    // which leaves the method on failure.
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// The nodes come out in the order of the hash table, not in that of the trees, so nothing may rely
// on their position in the section.
HRESULT KDNEPersistentOnDoc::WritePdmNodeXml(const CATHashTabKDNHashTableCatBaseUnknownValue& PdmNodeHt,
                                             CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WritePdmNodeXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  KdnDocSectionWriter Section(KDNKdnDocFile::PdmNodesTag);
  HRESULT hr = S_OK;
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = PdmNodeHt.Next(iPosition)) {
    KDNIPdmNode_var spIPdmNode(pValue->GetValue());
    KDN_CHECK_VAR(spIPdmNode);
    // Each entry must be an object node or a relation node, as the two are written through
    // different interfaces; one that is neither ends the save.
    KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    if (!!spIPdmObjNode) {
      hr = spIPdmObjNode->ToXml(Section.Chunk(), "", "", FALSE, FALSE, FALSE, NULL, NULL, FALSE);
      KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
    } else {
      KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
      KDN_CHECK_VAR(spIPdmRelNode);
      hr = spIPdmRelNode->ToXml(Section.Chunk(), "", "", FALSE, FALSE, FALSE);
      KDN_CHECK_HR(hr, "spIPdmRelNode->ToXml");
    }
    hr = Section.ElementAppended();
    KDN_CHECK_HR(hr, "KdnDocSectionWriter::ElementAppended");
  }
  hr = Section.Finish(pusXml);
  KDN_CHECK_HR(hr, "KdnDocSectionWriter::Finish");
  KDN_RETURN_OK;
}
