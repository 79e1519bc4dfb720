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

#include <unordered_set>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNModelDocExtensions.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"

CATImplementClass(KDNEPersistentOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
CATImplementBOA(CATIPersistent, KDNEPersistentOnDoc);

KDNEPersistentOnDoc::KDNEPersistentOnDoc() : m_bCompressFile(TRUE), m_usTempSuffix(KDNKdnDocFile::MemberSuffix) {}

KDNEPersistentOnDoc::~KDNEPersistentOnDoc() {}

CATBoolean KDNEPersistentOnDoc::Dirty() { return FALSE; }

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

HRESULT KDNEPersistentOnDoc::WriteTo(const CATUnicodeString& usPath, CATBoolean bMayReplace) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteTo");
  CATUnicodeString usText;
  HRESULT hr = WriteWindowContentToKdnDoc(&usText, NULL);
  KDN_CHECK_HR(hr, "WriteWindowContentToKdnDoc");
  hr = KDNKdnDocFile::WriteDocument(usPath, usText, bMayReplace ? 1 : 0);
  KDN_CHECK_HR(hr, "KDNKdnDocFile::WriteDocument");
  KDN_RETURN_OK;
}

void KDNEPersistentOnDoc::Save() {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::Save");
  if (m_usFilePath.GetLengthInChar() == 0) return;
  KDNEKdnDocInfoOnDoc* pDocInfo = KDNEKdnDocInfoOnDoc::Of(GetImpl());
  const CATBoolean bMayReplace = pDocInfo ? pDocInfo->MayReplaceOwnFile() : FALSE;
  const HRESULT hr = WriteTo(m_usFilePath, bMayReplace);
  if (FAILED(hr)) {
    KDN_TRACE("KDNEPersistentOnDoc::Save -> saving '", m_usFilePath, "' FAILED");
    ReportAndThrow(hr, __FILE__, __LINE__);
  }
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
  if (usNewPath == usOwnPath || usNewPath == m_usFilePath) bMayReplace = pDocInfo ? pDocInfo->MayReplaceOwnFile() : FALSE;
  const HRESULT hr = WriteTo(usNewPath, bMayReplace);
  if (FAILED(hr)) {
    KDN_TRACE("KDNEPersistentOnDoc::SaveAs -> saving '", usNewPath, "' FAILED");
    ReportAndThrow(hr, __FILE__, __LINE__);
  }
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
  pDocInfo->SetLoadedContent(nullptr);

  CATUnicodeString usUser;
  const HRESULT hrUser = KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL, 1, NULL);
  KDN_CHECK_HR_TRACE(hrUser, "KDNPdmSessionUtil::GetSessionLoginInformation");
  if (FAILED(hrUser)) usUser = "";
  if (usUser.GetLengthInChar() == 0) {
    KDN_TRACE("KDNEPersistentOnDoc::Load -> nobody is logged in, the document is not read");
    return;
  }
  if (m_usFilePath.GetLengthInChar() > 0) {
    std::unique_ptr<KDNKdnDocContent> pContent(new KDNKdnDocContent());
    const HRESULT hr = KDNKdnDocFile::ReadDocument(m_usFilePath, pContent.get());
    if (FAILED(hr)) {
      KDN_TRACE("KDNEPersistentOnDoc::Load -> '", m_usFilePath, "' is refused");
      CATError* pError = CATError::CATGetLastError(hr);
      if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNKdnDocFile::ReadDocument",
                                                           __FILE__, __LINE__);
      CATError::Throw(pError, __FILE__, __LINE__);
    }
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
  CATListValCATBaseUnknown_var NonRootRepNodes, AllRepNodes, PdmNodes;
  hr = WriteRootRepNodeXmlAndCollectRepNodes(spIRepNodeCont, &usText, &NonRootRepNodes, &AllRepNodes);
  KDN_CHECK_HR(hr, "WriteRootRepNodeXmlAndCollectRepNodes");
  hr = WriteNonRootRepNodeXml(NonRootRepNodes, &usText);
  KDN_CHECK_HR(hr, "WriteNonRootRepNodeXml");
  hr = CollectPdmNodes(AllRepNodes, &PdmNodes);
  KDN_CHECK_HR(hr, "CollectPdmNodes");
  hr = WritePdmNodeXml(PdmNodes, &usText);
  KDN_CHECK_HR(hr, "WritePdmNodeXml");
  usText += KDNKdnDocFile::DocumentEndTag();

  if (pspIKdnFrmWindow) {
    *pspIKdnFrmWindow = KDNIKdnFrmWindow_var(pFrmWindow);
    if (!*pspIKdnFrmWindow) KDN_TRACE("KDNEPersistentOnDoc -> the window is no PDM window");
  }
  *pusKdnDocText = usText;
  KDN_RETURN_OK;
}

HRESULT KDNEPersistentOnDoc::WriteRootRepNodeXmlAndCollectRepNodes(const KDNIRepNodeCont_var& spIRepNodeCont,
                                                                    CATUnicodeString* pusXml,
                                                                    CATListValCATBaseUnknown_var* pNonRootRepNodes,
                                                                    CATListValCATBaseUnknown_var* pAllRepNodes) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteRootRepNodeXmlAndCollectRepNodes");
  KDN_CHECK_ASSERT(pusXml != NULL);
  KDN_CHECK_ASSERT(pNonRootRepNodes != NULL);
  KDN_CHECK_ASSERT(pAllRepNodes != NULL);
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var Roots;
  HRESULT hr = spIRepNodeCont->GetRepRootNodes(&Roots, FALSE, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");
  CATUnicodeString usSection = KDNKdnDocFile::SectionStartTag(KDNKdnDocFile::RootRepNodesTag);
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spIRepNode(Roots[i]);
    KDN_CHECK_VAR(spIRepNode);
    pAllRepNodes->Append(Roots[i]);
    hr = spIRepNode->ToXml(&usSection);
    KDN_CHECK_HR(hr, "spIRepNode->ToXml");
    CATListValCATBaseUnknown_var Descendants;
    hr = spIRepNode->GetAllChildren(&Descendants, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetAllChildren");
    for (int j = 1; j <= Descendants.Size(); j++) {
      pNonRootRepNodes->Append(Descendants[j]);
      pAllRepNodes->Append(Descendants[j]);
    }
  }
  usSection += KDNKdnDocFile::SectionEndTag(KDNKdnDocFile::RootRepNodesTag);
  *pusXml += usSection;
  KDN_RETURN_OK;
}

HRESULT KDNEPersistentOnDoc::WriteNonRootRepNodeXml(const CATListValCATBaseUnknown_var& NonRootRepNodes,
                                                    CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WriteNonRootRepNodeXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  KDN_TRACE("non-root rep nodes: ", NonRootRepNodes.Size());
  CATUnicodeString usSection = KDNKdnDocFile::SectionStartTag(KDNKdnDocFile::OtherRepNodesTag);
  for (int i = 1; i <= NonRootRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(NonRootRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    HRESULT hr = spIRepNode->ToXml(&usSection);
    KDN_CHECK_HR(hr, "spIRepNode->ToXml");
  }
  usSection += KDNKdnDocFile::SectionEndTag(KDNKdnDocFile::OtherRepNodesTag);
  *pusXml += usSection;
  KDN_RETURN_OK;
}

HRESULT KDNEPersistentOnDoc::CollectPdmNodes(const CATListValCATBaseUnknown_var& AllRepNodes,
                                             CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::CollectPdmNodes");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  std::unordered_set<std::string> Seen;
  for (int i = 1; i <= AllRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(AllRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usPdmKey;
    hr = spIRepNode->GetPdmNodeKey(&usPdmKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeKey");
    if (!Seen.insert(usPdmKey.ConvertToStdString()).second) continue;
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(usPdmKey, &spIPdmNode, &bFound);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
    KDN_CHECK_ASSERT(bFound);
    KDN_CHECK_VAR(spIPdmNode);
    pPdmNodes->Append(spIPdmNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPersistentOnDoc::WritePdmNodeXml(const CATListValCATBaseUnknown_var& PdmNodes, CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNEPersistentOnDoc::WritePdmNodeXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  CATUnicodeString usSection = KDNKdnDocFile::SectionStartTag(KDNKdnDocFile::PdmNodesTag);
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    HRESULT hr = S_OK;
    if (!!spIPdmObjNode) {
      hr = spIPdmObjNode->ToXml(&usSection, "", "", FALSE, FALSE, FALSE, NULL, NULL, FALSE);
      KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
    } else {
      KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
      KDN_CHECK_VAR(spIPdmRelNode);
      hr = spIPdmRelNode->ToXml(&usSection, "", "", FALSE, FALSE, FALSE);
      KDN_CHECK_HR(hr, "spIPdmRelNode->ToXml");
    }
  }
  usSection += KDNKdnDocFile::SectionEndTag(KDNKdnDocFile::PdmNodesTag);
  *pusXml += usSection;
  KDN_RETURN_OK;
}
