// The elements of the auxiliary drawing, catalog and CATProcess nodes in
// the synchronise-part request and reply.
//
// Reading a reply element only reads: the document's file record and the
// file name PDM gives the document. Saving the document under that name,
// the bookkeeping of a duplicate run and the document's PDM properties wait
// for ApplyReplyToCatia, which the state calls once the whole reply was read
// and the transaction succeeded.

#include "CATDocument.h"
#include "CATFrmWindow.h"
#include "CATIDOMElement.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNXmlUtil.h"

namespace {

// What tells the three kinds apart when a reply is read and applied.
struct AuxKind {
  const char* pcEditorName;  // the editor member, for the error of a node without one
  HRESULT (*pUpdateProperties)(const KDNIPdmObjNode_var&, CATDocument*);
  unsigned char bDrawing;  // a renamed drawing is recorded for a duplicate run
};

const AuxKind DrawingKind = {"m_spIEditorOnDrw", &KDNPdmGraphUtil::UpdateCatDrawingProperties, TRUE};
const AuxKind CatalogKind = {"m_spIEditorOnCatalog", &KDNPdmGraphUtil::UpdateCatalogProperties, FALSE};
const AuxKind ProcessKind = {"m_spIEditorOnCATProcess", &KDNPdmGraphUtil::UpdateCATProcessProperties, FALSE};

// The element: the opening tag, the dialog answer (already XML), the inner
// node element, the file record and the closing tag. The inner element and
// the record are appended only when written whole.
template <class Node, class InnerWriter>
HRESULT AuxNodeToXml(const Node& rNode, InnerWriter iInner, const CATUnicodeString& usTag,
                     const CATUnicodeString& usDialogXml, const KDNPdmNodeForSync& FileRecord,
                     CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AuxNodeToXml");
  KDN_CHECK_ASSERT(pusXmlString);
  CATUnicodeString& usXml = *pusXmlString;
  usXml += "<";
  usXml += usTag;
  usXml += ">";
  if (usDialogXml != "") usXml += usDialogXml;
  CATUnicodeString usInnerXml;
  KDN_CHECK_HR((rNode.*iInner)(&usInnerXml), "NodeToXml");
  usXml += usInnerXml;
  CATUnicodeString usRecordXml;
  KDN_CHECK_HR(FileRecord.ToXml(&usRecordXml, NULL, ""), "m_FilePdmNodeForSync.ToXml");
  usXml += usRecordXml;
  usXml += "</";
  usXml += usTag;
  usXml += ">";
  KDN_RETURN_OK;
}

// Reads the reply element into the file record and gives the file name PDM
// gives the document. A node without editor cannot take a reply.
HRESULT ReadAuxNodeReply(const CATIDOMElement_var& spIDOMElement, const CATIEditor_var& spIEditor,
                         const AuxKind& Kind, KDNPdmNodeForSync& FileRecord, CATUnicodeString* pusPdmFileName,
                         unsigned char* pbReplyPending)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AuxNodeUpdateFromXml");
  *pbReplyPending = FALSE;
  *pusPdmFileName = "";
  KDN_CHECK_VAR(spIDOMElement);
  CATIDOMElement_var spIDOMElementOnFileRecord;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElement, "auxFilePdmNodeForSync", &spIDOMElementOnFileRecord,
                                                 FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_HR(FileRecord.UpdateFromXml(spIDOMElementOnFileRecord), "m_FilePdmNodeForSync.UpdateFromXml");
  KDNIPdmNode_var spIPdmNodeOnFileObj;
  KDN_CHECK_HR(FileRecord.GetPdmNode(&spIPdmNodeOnFileObj), "m_FilePdmNodeForSync.GetPdmNode");
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFileObj, pusPdmFileName, FALSE),
               "KDNInfoUtil::GetCatiaFileNameFromPdm");
  if (!spIEditor) return KDNErrorUtil::NoInterfaceReturn(Kind.pcEditorName, __FILE__, __LINE__);
  CATUnicodeString usCurrentFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditor, &usCurrentFileName), "KDNFileUtil::GetFileName");
  KDNIPdmObjNode_var spIPdmObjNodeOnFileObj(spIPdmNodeOnFileObj);
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  KDN_TRACE("current file name '", usCurrentFileName, "', PDM's '", *pusPdmFileName, "'");
  *pbReplyPending = TRUE;
  KDN_RETURN_OK;
}

// Saves the document under the PDM name when that differs from its own
// (with the bookkeeping of a duplicate run), then writes the PDM object's
// information into the document's properties.
HRESULT ApplyAuxNodeReply(const CATIEditor_var& spIEditor, const AuxKind& Kind, const KDNPdmNodeForSync& FileRecord,
                          const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATUnicodeString* pusPdmFileNameFromReply,
                          unsigned char* pbReplyPending)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::AuxNodeApplyReplyToCatia");
  if (!*pbReplyPending) KDN_RETURN_OK;
  // Carried out once, whatever comes of it.
  const CATUnicodeString usPdmFileName = *pusPdmFileNameFromReply;
  *pbReplyPending = FALSE;
  *pusPdmFileNameFromReply = "";
  if (!spIEditor) return KDNErrorUtil::NoInterfaceReturn(Kind.pcEditorName, __FILE__, __LINE__);
  CATUnicodeString usCurrentFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditor, &usCurrentFileName), "KDNFileUtil::GetFileName");
  if (usCurrentFileName != usPdmFileName) {
    KDN_TRACE("saving '", usCurrentFileName, "' as '", usPdmFileName, "'");
    CATDocument* pDocument = NULL;
    KDN_CHECK_HR(KDNDocUtil::GetDocumentPtr(spIEditor, &pDocument), "KDNDocUtil::GetDocumentPtr");
    KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDocument, usPdmFileName, "", "", NULL, FALSE, NULL, NULL, ""),
                 "KDNDocUtil::SaveCatDocInExMapAs");
    KDNDocUtil::SetDirty(TRUE, pDocument);
    KDN_CHECK_VAR(spIPdmUpdCtx);
    CATBaseUnknown_var spSourcePartPdmNode;
    KDN_CHECK_HR(spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePartPdmNode, NULL, NULL, NULL, NULL),
                 "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (!!spSourcePartPdmNode) {
      if (Kind.bDrawing) spIPdmUpdCtx->AddToCatDrwNameListProcessedAtDuplicate(usPdmFileName);
      CATFrmWindow* pFrmWindow = NULL;
      const HRESULT hrWindow = KDNDocUtil::GetFirstWindowPtrOfEditor(pDocument, &pFrmWindow);
      if (FAILED(hrWindow)) {
        KDN_CHECK_HR_TRACE(hrWindow, "KDNDocUtil::GetFirstWindowPtrOfEditor");
        KDNErrorUtil::ForgetError(hrWindow);
      } else if (pFrmWindow) {
        const HRESULT hrCurrent = KDNDocUtil::SetCurrentFrmWindowPtr(pFrmWindow);
        KDN_CHECK_HR_TRACE(hrCurrent, "KDNDocUtil::SetCurrentFrmWindowPtr");
        KDNErrorUtil::ForgetError(hrCurrent);
      }
    }
  }

  KDNIPdmNode_var spIPdmNodeOnFileObj;
  KDN_CHECK_HR(FileRecord.GetPdmNode(&spIPdmNodeOnFileObj), "m_FilePdmNodeForSync.GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnFileObj(spIPdmNodeOnFileObj);
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  // Without the document the properties update looks for it in the session.
  CATDocument* pDocument = NULL;
  const HRESULT hrDocument = KDNDocUtil::GetDocumentPtr(spIEditor, &pDocument);
  if (FAILED(hrDocument)) {
    KDN_CHECK_HR_TRACE(hrDocument, "KDNDocUtil::GetDocumentPtr");
    KDNErrorUtil::ForgetError(hrDocument);
    pDocument = NULL;
  }
  const HRESULT hrProperties = Kind.pUpdateProperties(spIPdmObjNodeOnFileObj, pDocument);
  KDN_CHECK_HR_TRACE(hrProperties, "KDNPdmGraphUtil::UpdateProperties");
  KDNErrorUtil::ForgetError(hrProperties);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNAuxDrwNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  return AuxNodeToXml(*this, &KDNAuxDrwNodeForSync::DrwNodeToXml, m_usAuxNodeXmlTag, m_usDialogXmlString,
                      m_FilePdmNodeForSync, pusXmlString);
}

HRESULT KDNAuxCatalogNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  return AuxNodeToXml(*this, &KDNAuxCatalogNodeForSync::CatalogNodeToXml, m_usAuxNodeXmlTag, m_usDialogXmlString,
                      m_FilePdmNodeForSync, pusXmlString);
}

HRESULT KDNAuxCATProcessNodeForSync::ToXml(CATUnicodeString* pusXmlString) const
{
  return AuxNodeToXml(*this, &KDNAuxCATProcessNodeForSync::CATProcessNodeToXml, m_usAuxNodeXmlTag,
                      m_usDialogXmlString, m_FilePdmNodeForSync, pusXmlString);
}

HRESULT KDNAuxDrwNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  return ReadAuxNodeReply(spIDOMElement, m_spIEditorOnDrw, DrawingKind, m_FilePdmNodeForSync, &m_usPdmFileNameFromReply,
                          &m_bReplyToCatiaPending);
}

HRESULT KDNAuxCatalogNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  return ReadAuxNodeReply(spIDOMElement, m_spIEditorOnCatalog, CatalogKind, m_FilePdmNodeForSync,
                          &m_usPdmFileNameFromReply, &m_bReplyToCatiaPending);
}

HRESULT KDNAuxCATProcessNodeForSync::UpdateFromXml(const CATIDOMElement_var& spIDOMElement)
{
  return ReadAuxNodeReply(spIDOMElement, m_spIEditorOnCATProcess, ProcessKind, m_FilePdmNodeForSync,
                          &m_usPdmFileNameFromReply, &m_bReplyToCatiaPending);
}

HRESULT KDNAuxDrwNodeForSync::ApplyReplyToCatia(CATUnicodeString*)
{
  return ApplyAuxNodeReply(m_spIEditorOnDrw, DrawingKind, m_FilePdmNodeForSync, m_spIPdmUpdCtx,
                           &m_usPdmFileNameFromReply, &m_bReplyToCatiaPending);
}

HRESULT KDNAuxCatalogNodeForSync::ApplyReplyToCatia(CATUnicodeString*)
{
  return ApplyAuxNodeReply(m_spIEditorOnCatalog, CatalogKind, m_FilePdmNodeForSync, m_spIPdmUpdCtx,
                           &m_usPdmFileNameFromReply, &m_bReplyToCatiaPending);
}

HRESULT KDNAuxCATProcessNodeForSync::ApplyReplyToCatia(CATUnicodeString*)
{
  return ApplyAuxNodeReply(m_spIEditorOnCATProcess, ProcessKind, m_FilePdmNodeForSync, m_spIPdmUpdCtx,
                           &m_usPdmFileNameFromReply, &m_bReplyToCatiaPending);
}
