/*
 * Keeps what a PDM update has to know about one CATIA file: the product reference, its instances,
 * and the path, name and PDM file-object information of the document. SetReferenceNode comes first
 * and fills the document data through SetDocumentFilePath; AddInstanceNode then collects
 * instances, after which the reference can no longer be set. A record of a document without a
 * product has only its path, set directly. Finding the PDM file object goes through the link of a
 * product node or, for a document alone, through the load registry, and the permission, text and
 * key methods build on that lookup. Data that may be missing is traced and its error forgotten, so
 * that it does not surface later.
 */
#include "KDNPsnNodeForUpdate.h"

#include <set>

#include "CATDocument.h"
#include "CATMathTransformation.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNPsnNodeForUpdatePlacements.h"
#include "KDNTraceUtil.h"

// Owns the transformations behind m_Trafos. Collecting the pointers in a set removes repeats: with
// A, B and A in the list, A and B are each deleted once, where a plain loop would delete A twice.
// A null entry does no harm, as deleting null has no effect.
KDNPsnNodeForUpdatePlacements::~KDNPsnNodeForUpdatePlacements()
{
  // A placement may stand at several positions: each is deleted once.
  std::set<CATMathTransformation*> Distinct(m_Trafos.begin(), m_Trafos.end());
  for (CATMathTransformation* pTrafo : Distinct) delete pTrafo;
}

// A record made without an index gets index 0.
KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx) : KDNPsnNodeForUpdate(spIPdmUpdCtx, 0) {}

// The multishape setting is read once, here, so a record keeps the value that was valid when it
// was made, and a copy takes it over instead of asking again. The context is kept for the lookup
// in the load registry.
KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx, int iIndex)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_bCatalogIdentifiersRetrieved(FALSE),
      m_bDesignTableInfoRetrieved(FALSE),
      m_Index(iIndex),
      m_bIsSavedInExMap(FALSE),
      m_bMultishapeSpecialPermissions(KDNPdmSessionUtil::MultishapeSpecialPermissions() ? TRUE : FALSE)
{
}

// A copy takes each member over by its own copy operation. Its handlers refer to the same product
// nodes as the original's, while strings and lists can then change separately.
KDNPsnNodeForUpdate::KDNPsnNodeForUpdate(const KDNPsnNodeForUpdate& iOther) = default;

KDNPsnNodeForUpdate& KDNPsnNodeForUpdate::operator=(const KDNPsnNodeForUpdate& iOther) = default;

KDNPsnNodeForUpdate::~KDNPsnNodeForUpdate() { m_PsnInstanceNodes.RemoveAll(); }

// Equal records have the same reference and equal instance lists; the path counts only when there
// is no reference. Two drawings both have a null reference and no instances, so without the last
// test they would be taken for the same record.
int KDNPsnNodeForUpdate::operator==(const KDNPsnNodeForUpdate& iOther) const
{
  if (!(m_spIProductOnReference == iOther.m_spIProductOnReference) || !(m_PsnInstanceNodes == iOther.m_PsnInstanceNodes))
    return FALSE;
  // Records of documents alone (a drawing, a catalog, a process) have no
  // product to tell them apart: their documents do.
  if (!m_spIProductOnReference) return m_usDocumentFilePath == iOther.m_usDocumentFilePath;
  return TRUE;
}

// Either pointer may be null when its value is not wanted. Both strings are empty while no path
// has been set, and the name can be empty beside a path if it could not be derived.
HRESULT KDNPsnNodeForUpdate::GetDocumentFileInformation(CATUnicodeString* pusDocumentFilePath,
                                                        CATUnicodeString* pusDocumentFileName) const
{
  if (pusDocumentFilePath) *pusDocumentFilePath = m_usDocumentFilePath;
  if (pusDocumentFileName) *pusDocumentFileName = m_usDocumentFileName;
  KDN_RETURN_OK;
}

// Replaces the caller's list with a copy of the whole list, multishape instances included;
// GetInstanceNodeLists separates the two kinds.
HRESULT KDNPsnNodeForUpdate::GetInstanceNodeList(CATListValCATBaseUnknown_var* pInstanceNodes) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetInstanceNodeList");
  KDN_CHECK_ASSERT(pInstanceNodes != NULL);
  *pInstanceNodes = m_PsnInstanceNodes;
  KDN_RETURN_OK;
}

// Finds the PDM node of the CATIA file, by the product's link if there is a product node and by
// the load registry otherwise. Success means that the node was found; having none is reported as a
// failure, so callers that can do without it must accept a failed result.
HRESULT KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink(KDNIPdmNode_var* pspIPdmNode) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);

  // The first instance goes before the reference, and list positions start at 1. The reference is
  // used only while no instance has been added, and the handler is null for a document alone.
  CATBaseUnknown_var spLinked = m_PsnInstanceNodes.Size() > 0 ? m_PsnInstanceNodes[1] : m_spIProductOnReference;
  if (!!spLinked) {
    KDNILinkToKdn_var spILinkToKdn(spLinked);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, pspIPdmNode, 0), "spILinkToKdn->CatiaFilePdmNodeExists");
    // The call can succeed and still report that there is no node, so its flag decides the result,
    // not its HRESULT.
    if (bExists) KDN_RETURN_OK;
    KDN_RETURN_FAIL;
  }

  // A record of a document alone finds its file object through the load
  // registry, by the file's PDM file-object information.
  if (m_usPdmFileObjInfo.GetLengthInChar() == 0) {
    KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNodeFromLink -> ", "('", m_usDocumentFilePath,
                   "'/'", m_usDocumentFileName, "') m_usPdmFileObjInfo == NULL !");
    // Without the information there is no key for the registry. This is the case when no path was
    // set or when SetDocumentFilePath could not derive it.
    KDN_RETURN_FAIL;
  }
  unsigned char bLinkExists = FALSE, bNodeExists = FALSE;
  KDN_CHECK_HR(g_KDNLoadManager.CheckPdmObjNameToFileLink(m_spIPdmUpdCtx, m_usPdmFileObjInfo, &bLinkExists,
                                                          &bNodeExists, pspIPdmNode, LINK_INFO_DEFAULT),
               "g_KDNLoadManager.CheckPdmObjNameToFileLink");
  // Only the node counts: a known link whose node does not exist is still a failure, because the
  // caller needs the node itself.
  if (bNodeExists) KDN_RETURN_OK;
  KDN_RETURN_FAIL;
}

// Accepts an instance or a reference and stores the reference resolved from it. The document is
// optional: if it cannot be found, or its path cannot be used, the record keeps the reference and
// the method still returns success.
HRESULT KDNPsnNodeForUpdate::SetReferenceNode(const CATIProduct_var& spIProduct)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::SetReferenceNode");
  KDN_CHECK_VAR(spIProduct);
  // The reference must be set before any instance is added, otherwise the instances in the list
  // could belong to another reference.
  KDN_CHECK_ASSERT(m_PsnInstanceNodes.Size() == 0);
  CATIProduct_var spIProductOnReference;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);
  // Assigned only after the lookup has succeeded and been checked, so a failure up to here leaves
  // the member as it was.
  m_spIProductOnReference = spIProductOnReference;

  const CATUnicodeString usPartNumber = spIProductOnReference->GetPartNumber();
  KDN_TRACE("part number '", usPartNumber, "'");
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, usPartNumber, &pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    // The error is forgotten because the method goes on to report success; the path members are
    // not touched in this case.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnNodeForUpdate::SetReferenceNode -> KDNDocUtil::RvqGetDocForProduct not successful.");
    KDN_RETURN_OK;
  }
  const CATUnicodeString usPath = pDocument->StorageName();
  KDN_TRACE("document '", usPath, "'");
  // A document with an empty storage name fails the length check in there and is handled by the
  // branch below.
  hr = SetDocumentFilePath(usPath);
  if (FAILED(hr)) {
    // The record keeps its reference; the path is only traced.
    CATError* pError = CATError::CATGetLastError(hr);
    KDN_TRACE("SetDocumentFilePath failed: '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    // Forgotten last, after the message text has been read from the error for the trace.
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Adds to the end of the list, so the first instance added remains the one that the link lookup,
// GetPsnNode and ToString use. Neither duplicates nor the instance's own reference are checked
// here.
HRESULT KDNPsnNodeForUpdate::AddInstanceNode(const CATIProduct_var& spIProductOnInstance)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::AddInstanceNode");
  KDN_CHECK_VAR(spIProductOnInstance);
  // IsReference answers through its HRESULT: success means that the node is a reference. Such a
  // node is refused, which keeps the list to instances.
  if (SUCCEEDED(spIProductOnInstance->IsReference())) KDN_RETURN_FAIL;
  m_PsnInstanceNodes.Append(spIProductOnInstance);
  KDN_RETURN_OK;
}

// The output is written before the test, so after a failure it holds a null handler and not an old
// value. A document alone ends in that failure.
HRESULT KDNPsnNodeForUpdate::GetReferenceNode(CATIProduct_var* pspIProductOnReference) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetReferenceNode");
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  *pspIProductOnReference = m_spIProductOnReference;
  if (!m_spIProductOnReference) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::SetDocumentFilePath(const CATUnicodeString& usDocumentFilePath)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::SetDocumentFilePath");
  // An empty path is refused before anything is changed, so the former path and the values derived
  // from it stay together.
  KDN_CHECK_ASSERT(usDocumentFilePath.GetLengthInChar() > 0);
  KDN_TRACE_LINE("KDNPsnNodeForUpdate::SetDocumentFilePath -> '", m_usDocumentFilePath, "' -> '", usDocumentFilePath,
                 "'");
  m_usDocumentFilePath = usDocumentFilePath;
  // The name and its file-object information always follow the path: a
  // failure leaves them empty rather than those of the former path.
  m_usDocumentFileName = CATUnicodeString();
  m_usPdmFileObjInfo = CATUnicodeString();
  CATUnicodeString usFileName, usPdmFileObjInfo;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usDocumentFilePath, &usFileName),
               "KDNFileUtil::GetFileNameFromPathString");
  // Stored before the next lookup: if the file-object information cannot be obtained, path and
  // name remain usable and only the information stays empty. The registry lookup then reports that
  // there is no file object.
  m_usDocumentFileName = usFileName;
  KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo), "KDNInfoUtil::GetPdmFileObjInfo");
  m_usPdmFileObjInfo = usPdmFileObjInfo;
  KDN_RETURN_OK;
}

// Splits the instances by kind and keeps their order within each list. Either pointer may be null,
// and instances of that kind are then dropped. Of three instances with the second one multishape,
// the first list gets the first and third, the other list the second.
HRESULT KDNPsnNodeForUpdate::GetInstanceNodeLists(CATListValCATBaseUnknown_var* pInstanceNodes,
                                                  CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetInstanceNodeLists");
  // Both lists are emptied first, so the result replaces earlier content. If a node fails the
  // check in the loop, the entries sorted up to then remain in the lists.
  if (pInstanceNodes) pInstanceNodes->RemoveAll();
  if (pMultishapeInstanceNodes) pMultishapeInstanceNodes->RemoveAll();
  for (int i = 1; i <= m_PsnInstanceNodes.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(m_PsnInstanceNodes[i]);
    KDN_CHECK_VAR(spIPsnNode);
    CATListValCATBaseUnknown_var* pTarget = spIPsnNode->IsMultishapeNode(CATUnicodeString()) ? pMultishapeInstanceNodes
                                                                                              : pInstanceNodes;
    if (pTarget) pTarget->Append(m_PsnInstanceNodes[i]);
  }
  KDN_RETURN_OK;
}

// Tells whether there is at least one multishape instance and, if asked, which ones. The flag is
// set to FALSE first, so it has a defined value even when the sorting fails.
HRESULT KDNPsnNodeForUpdate::ContainsMultishapeInstanceNodes(
    CATBoolean* pbContainsMultishapeInstances, CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::ContainsMultishapeInstanceNodes");
  KDN_CHECK_ASSERT(pbContainsMultishapeInstances != NULL);
  *pbContainsMultishapeInstances = FALSE;
  CATListValCATBaseUnknown_var LocalList;
  // The answer comes from the size of the list, so a local list takes its place when the caller
  // wants only the flag.
  CATListValCATBaseUnknown_var* pList = pMultishapeInstanceNodes ? pMultishapeInstanceNodes : &LocalList;
  KDN_CHECK_HR(GetInstanceNodeLists(NULL, pList), "GetInstanceNodeLists");
  if (pList->Size() > 0) *pbContainsMultishapeInstances = TRUE;
  KDN_RETURN_OK;
}

// Extends the link lookup by two optional answers, each worked out only when its pointer is given.
// The node is found first, so for a file without a PDM object neither flag is written.
HRESULT KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNode(KDNIPdmNode_var* pspIPdmNode,
                                                              CATBoolean* pbNoEditAllowed,
                                                              CATBoolean* pbContainsMultishapeInstances) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCorrespondingCatiaFilePdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  // A record without a PDM file object (a new document): E_FAIL; an error
  // the lookup raised is passed on as it is.
  const HRESULT hrLookup = GetCorrespondingCatiaFilePdmNodeFromLink(pspIPdmNode);
  if (FAILED(hrLookup)) return hrLookup;
  // The flag is the reverse of the answer: editing allowed gives FALSE, editing not allowed gives
  // TRUE.
  if (pbNoEditAllowed) {
    unsigned char bIsEditAllowed = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(*pspIPdmNode, &bIsEditAllowed, TRUE),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");
    *pbNoEditAllowed = bIsEditAllowed ? FALSE : TRUE;
  }
  if (pbContainsMultishapeInstances) {
    *pbContainsMultishapeInstances = FALSE;
    // Without the special permissions the instances are not looked at and the flag stays FALSE, so
    // FALSE does not prove that there are no multishape instances.
    if (m_bMultishapeSpecialPermissions)
      KDN_CHECK_HR(ContainsMultishapeInstanceNodes(pbContainsMultishapeInstances, NULL),
                   "ContainsMultishapeInstanceNodes");
  }
  KDN_RETURN_OK;
}

// Makes a text for traces. The short form is the label of the PDM file node alone.
CATUnicodeString KDNPsnNodeForUpdate::ToString(const CATBoolean& bDetailed) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::ToString");
  KDNIPdmNode_var spIPdmNodeOnCatiaFile;
  // The result is ignored on purpose: a record without a file object is also described, with the
  // label made from a null handler.
  GetCorrespondingCatiaFilePdmNodeFromLink(&spIPdmNodeOnCatiaFile);
  const CATUnicodeString usFileNodeLabel = KDNTraceUtil::GetNodeString(spIPdmNodeOnCatiaFile);
  if (!bDetailed) return usFileNodeLabel;

  // With reference R, first instance I, file label F, recorded file name N and path P, the
  // detailed text reads "R / I / [F] /[N] / [P]".
  CATUnicodeString usText = KDNTraceUtil::GetNodeString(m_spIProductOnReference);
  usText.Append(" / ");
  usText.Append(KDNTraceUtil::GetNodeString(m_PsnInstanceNodes.Size() > 0 ? m_PsnInstanceNodes[1] : NULL_var));
  usText.Append(" / [").Append(usFileNodeLabel).Append("] /");

  // The file name the PDM file object records; "<NULL_var>" without one,
  // empty when the object records none (a trace text never fails).
  CATUnicodeString usPdmFileName("<NULL_var>");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnCatiaFile);
  if (!!spIPdmObjNode) {
    // The placeholder is removed before the lookup, since from here on there is an object; the
    // second reset drops whatever a failed lookup may have written.
    usPdmFileName.Reset();
    const HRESULT hr = KDNFileUtil::GetFileName(spIPdmObjNode, &usPdmFileName);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usPdmFileName.Reset();
    }
  }
  usText.Append("[").Append(usPdmFileName).Append("]");
  usText.Append(" / [").Append(m_usDocumentFilePath).Append("]");
  return usText;
}

// The output is null after a failure, whether the list is empty or the first entry is no
// CATIProduct.
HRESULT KDNPsnNodeForUpdate::GetFirstInstanceNode(CATIProduct_var* pspIProductOnInstance) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetFirstInstanceNode");
  KDN_CHECK_ASSERT(pspIProductOnInstance != NULL);
  *pspIProductOnInstance = NULL_var;
  if (m_PsnInstanceNodes.Size() == 0) KDN_RETURN_FAIL;
  const CATIProduct_var spIProductOnInstance(m_PsnInstanceNodes[1]);
  KDN_CHECK_VAR(spIProductOnInstance);
  *pspIProductOnInstance = spIProductOnInstance;
  KDN_RETURN_OK;
}

// Gives one product node to represent the record, with the same preference as the link lookup: the
// first instance, else the reference. It fails for a document alone, and the output is then left
// untouched.
HRESULT KDNPsnNodeForUpdate::GetPsnNode(CATIProduct_var* pspIProduct) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetPsnNode");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  CATIProduct_var spIProduct;
  if (m_PsnInstanceNodes.Size() > 0)
    KDN_CHECK_HR(GetFirstInstanceNode(&spIProduct), "GetFirstInstanceNode");
  else
    KDN_CHECK_HR(GetReferenceNode(&spIProduct), "GetReferenceNode");
  *pspIProduct = spIProduct;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeForUpdate::HasSameReferenceNode(const CATIProduct_var& spIProduct,
                                                  CATBoolean* pbHasSameReference) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::HasSameReferenceNode");
  KDN_CHECK_ASSERT(pbHasSameReference != NULL);
  KDN_CHECK_VAR(spIProduct);
  CATIProduct_var spIProductOnReference;
  // The given node may be an instance, so it is resolved with the same settings as in
  // SetReferenceNode; otherwise the comparison with the stored reference would not be between like
  // nodes.
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  *pbHasSameReference = (CATBaseUnknown_var(spIProductOnReference) == m_spIProductOnReference) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Looks for the document by path among those in the session. The lookup's own error is forgotten
// and a general failure returned in its place. *ppDocument is written only on success, so the
// caller should set it to null first.
HRESULT KDNPsnNodeForUpdate::GetCatDocPtrInSession(CATDocument** ppDocument) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCatDocPtrInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  KDN_CHECK_ASSERT(m_usDocumentFilePath.GetLengthInChar() > 0);
  CATDocument* pDocument = NULL;
  const HRESULT hr = KDNDocUtil::GetDocumentPtrInSession(m_usDocumentFilePath, &pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnNodeForUpdate::GetCatDocPtrInSession -> ", "KDNDocUtil::GetDocumentPtrInSession for '",
                   m_usDocumentFilePath, "' failed !");
    KDN_RETURN_FAIL;
  }
  *ppDocument = pDocument;
  KDN_RETURN_OK;
}

// The reference's part number goes first. A document alone is named by its file instead: a path
// ending in "Plate.CATDrawing" gives "Plate".
HRESULT KDNPsnNodeForUpdate::GetCatDocPartNumber(CATUnicodeString* pusPartNumber) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetCatDocPartNumber");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  const CATIProduct_var spIProductOnReference(m_spIProductOnReference);
  if (!!spIProductOnReference) {
    *pusPartNumber = spIProductOnReference->GetPartNumber();
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName, usName;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(m_usDocumentFilePath, &usFileName),
               "KDNFileUtil::GetFileNameFromPathString");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName),
               "KDNFileUtil::GetFileNameWithoutExtension");
  *pusPartNumber = usName;
  KDN_RETURN_OK;
}

// Collects four names independently of each other. One that cannot be found is left empty, its
// error is forgotten and the method still succeeds, so callers must expect empty strings. The
// values are gathered in locals and handed over together at the end.
HRESULT KDNPsnNodeForUpdate::GetKeyStringInfo(CATUnicodeString* pusPsnPartNumber,
                                              CATUnicodeString* pusDocumentFileName,
                                              CATUnicodeString* pusPdmPartNumber,
                                              CATUnicodeString* pusPdmFileNameAtLoad) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetKeyStringInfo");
  KDN_CHECK_ASSERT(pusPsnPartNumber != NULL);
  KDN_CHECK_ASSERT(pusDocumentFileName != NULL);
  KDN_CHECK_ASSERT(pusPdmPartNumber != NULL);
  KDN_CHECK_ASSERT(pusPdmFileNameAtLoad != NULL);
  CATUnicodeString usPsnPartNumber, usDocumentFileName, usPdmPartNumber, usPdmFileNameAtLoad;
  const CATIProduct_var spIProductOnReference(m_spIProductOnReference);

  // These strings only name the node (in traces and in the rename check):
  // reading them must not record anything. The link records a part number
  // it reads as the one it now stands for, so that the check of the
  // modified marks reports a change once; a loaded reference therefore
  // gives its part number directly (the number the link would return), and
  // the link is asked only for a reference that is not loaded.
  const CATUnicodeString usLoadedPartNumber =
      !!spIProductOnReference ? spIProductOnReference->GetPartNumber() : CATUnicodeString();
  const KDNILinkToKdn_var spILinkToKdn(spIProductOnReference);
  if (!usLoadedPartNumber.IsNull()) {
    usPsnPartNumber = usLoadedPartNumber;
  } else if (!!spILinkToKdn) {
    const HRESULT hr = spILinkToKdn->GetCatiaPartNumberForLink(&usPsnPartNumber, FALSE, NULL);
    KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->GetCatiaPartNumberForLink");
    // Traced first and forgotten afterwards, the same order as for the other lookups here.
    KDNErrorUtil::ForgetError(hr);
  }

  CATDocument* pDocument = NULL;
  // The length is tested first because GetCatDocPtrInSession refuses an empty path. A failure
  // leads to the second way below, through the product.
  if (m_usDocumentFilePath.GetLengthInChar() > 0 && FAILED(GetCatDocPtrInSession(&pDocument))) pDocument = NULL;
  if (pDocument == NULL && !!spIProductOnReference) {
    const HRESULT hr =
        KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, spIProductOnReference->GetPartNumber(), &pDocument);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      pDocument = NULL;
    } else if (pDocument != NULL) {
      KDN_TRACE("retrieved pDoc from KDNDocUtil::RvqGetDocForProduct");
    }
  }
  if (pDocument != NULL) {
    // The name comes from the document found in the session and not from m_usDocumentFileName, so
    // it follows the document's present storage name. Without a document it stays empty.
    const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), &usDocumentFileName);
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileNameFromPathString");
    KDNErrorUtil::ForgetError(hr);
  }

  KDNIPdmNode_var spIPdmNodeOnCatiaFile;
  const HRESULT hrFile = GetCorrespondingCatiaFilePdmNodeFromLink(&spIPdmNodeOnCatiaFile);
  // A new document has no PDM file object yet, so this failure is an expected case and must not
  // leave an error behind.
  KDNErrorUtil::ForgetError(hrFile);
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnCatiaFile);
  if (SUCCEEDED(hrFile) && !!spIPdmObjNode) {
    const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usPdmPartNumber, FALSE, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDNErrorUtil::ForgetError(hr);
  }

  // The name at load is filed under the PDM part number found just above. Without that number
  // there is no key, and the name stays empty as well.
  if (usPdmPartNumber.GetLengthInChar() > 0) {
    const HRESULT hr = g_KDNLoadManager.GetPdmFileNameAtLoad(usPdmPartNumber, &usPdmFileNameAtLoad);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("g_KDNLoadManager.GetPdmFileNameAtLoad -> ", "no entry for '", usPdmPartNumber, "'");
    }
  }

  *pusPsnPartNumber = usPsnPartNumber;
  *pusDocumentFileName = usDocumentFileName;
  *pusPdmPartNumber = usPdmPartNumber;
  *pusPdmFileNameAtLoad = usPdmFileNameAtLoad;
  KDN_RETURN_OK;
}

// Hands out the address of a member, so the pointer is valid only as long as this record exists
// and must not be deleted by the caller. Changes made through it change the record itself.
HRESULT KDNPsnNodeForUpdate::GetPreviouslyRetrievedData(KDNRetrievedCatiaInfo** ppRetrievedCatiaInfo)
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::GetPreviouslyRetrievedData");
  // The caller's pointer must be null on entry, which keeps the call from overwriting one still in
  // use.
  KDN_CHECK_ASSERT(ppRetrievedCatiaInfo != NULL && *ppRetrievedCatiaInfo == NULL);
  CATIProduct_var spIProduct;
  // The node serves the trace alone. Its error is forgotten, so a record of a document without a
  // product gets its information too.
  const HRESULT hr = GetPsnNode(&spIProduct);
  KDNErrorUtil::ForgetError(hr);
  if (!!spIProduct)
    KDN_TRACE("spIProduct:", KDNTraceUtil::GetNodeString(spIProduct));
  else
    KDN_TRACE("spIProduct is NULL_var");
  *ppRetrievedCatiaInfo = &m_CatiaFileRetrievedInfoObj;
  KDN_RETURN_OK;
}
