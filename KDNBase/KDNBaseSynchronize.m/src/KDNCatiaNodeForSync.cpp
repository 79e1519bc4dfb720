// The base of the synchronisation nodes: records, handles, the node's CATIA
// file, its identity and its document.

#include "KDNCatiaNodeForSync.h"

#include "CATDocument.h"
#include "CATFrmWindow.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNSyncNodeRecords.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// Ties one CATIA object, held as a product or as a drawing, catalog or process editor, to three
// PDM records: part, file and file relation. The constructor gives the records their XML tags. The
// queries go by whichever handle is set, and the file type they derive leads on to the PDM class
// of the file and a default class for the part. BuildPartPdmNodeFromSyncFromPsnNode fills the part
// record from the product, so m_spIProduct must be set before it runs. Failures meant to stay
// inside a method go to KDNErrorUtil::ForgetError.
KDNCatiaNodeForSync::KDNCatiaNodeForSync(const CATUnicodeString& usPartPdmNodeXmlTag,
                                         const CATUnicodeString& usFilePdmNodeXmlTag, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                         unsigned char bUseBomPartStructure)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_PartPdmNodeForSync(usPartPdmNodeXmlTag),
      m_FilePdmNodeForSync(usFilePdmNodeXmlTag),
      m_FileRelPdmNodeForSync(KDNSyncNodeRecords::StructureRelationRecordTag()),
      m_bTwoDialogsAreSet(FALSE),
      m_bUseBomPartStructure(bUseBomPartStructure) {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::KDNCatiaNodeForSync");
  KDN_TRACE("KDNCatiaNodeForSync::KDNCatiaNodeForSync -> '", usFilePdmNodeXmlTag, "' / '",
            KDNTraceUtil::GetString(m_spIPdmUpdCtx), "' / '", KDNTraceUtil::GetBooleanString(m_bUseBomPartStructure),
            "'");
}

KDNCatiaNodeForSync::~KDNCatiaNodeForSync() = default;

CATUnicodeString KDNCatiaNodeForSync::GetCatiaNodeXmlTag() const { return CATUnicodeString(); }

CATUnicodeString KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const { return CATUnicodeString(); }

// The product's part number identifies the node; without a product it is the file name of the
// first editor held, in the order drawing, catalog, process. *pAttrValue is written only once a
// value is found, so on failure the caller's string keeps its content.
HRESULT KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeValue(CATUnicodeString* pAttrValue) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeValue");
  KDN_CHECK_ASSERT(pAttrValue != NULL);
  KDN_TRACE("KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeValue -> '", KDNTraceUtil::GetNodeString(m_spIProduct),
            "'");
  CATUnicodeString usValue;
  if (!!m_spIProduct) {
    usValue = m_spIProduct->GetPartNumber();
  } else {
    // The reference binds to a member, so no handle is copied. With none of the three set it ends
    // at the null process member, and the test below skips the file name.
    const CATIEditor_var& spIEditor =
        !!m_spIEditorOnDrw ? m_spIEditorOnDrw : (!!m_spIEditorOnCatalog ? m_spIEditorOnCatalog : m_spIEditorOnCATProcess);
    if (!!spIEditor) KDN_CHECK_HR(KDNFileUtil::GetFileName(spIEditor, &usValue), "KDNFileUtil::GetFileName");
  }
  // Reached by a node without handles as well as by an empty part number or file name. A failure
  // of Print is traced and forgotten, so that the caller gets the failure of this method.
  if (usValue == "") {
    KDN_TRACE("KDNCatiaNodeForSync::GetIdentifyingCatiaAttributeValue -> usAttrValue == \"\"");
    const HRESULT hr = Print();
    KDN_CHECK_HR_TRACE(hr, "Print");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  *pAttrValue = usValue;
  KDN_RETURN_OK;
}

// Asks an editor first and the product second, the reverse of GetIdentifyingCatiaAttributeValue.
// When no document is found *ppDoc is NULL along with the failure.
HRESULT KDNCatiaNodeForSync::GetDocumentPtr(CATDocument** ppDoc) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetDocumentPtr");
  KDN_CHECK_ASSERT(ppDoc != NULL);
  *ppDoc = NULL;
  // Only the first editor held is asked.
  const struct {
    const CATIEditor_var& spIEditor;
    const char* pcNoDocument;
  } Editors[] = {{m_spIEditorOnDrw, "no doc ptr from drw"},
                 {m_spIEditorOnCatalog, "no doc ptr from catalog"},
                 {m_spIEditorOnCATProcess, "no doc ptr from process"}};
  for (const auto& Editor : Editors) {
    if (!Editor.spIEditor) continue;
    const HRESULT hr = KDNDocUtil::GetDocumentPtr(Editor.spIEditor, ppDoc);
    KDNErrorUtil::ForgetError(hr);
    // Success without a document is treated like a failure. The pointer is reset so that no
    // leftover value passes the final test.
    if (SUCCEEDED(hr) && *ppDoc) KDN_RETURN_OK;
    *ppDoc = NULL;
    KDN_TRACE(Editor.pcNoDocument);
    // With a drawing editor that gives no document, a catalog editor is passed over and the
    // product below is the next source.
    break;
  }
  if (!!m_spIProduct) {
    const HRESULT hr = KDNDocUtil::RvqGetDocForProduct(m_spIProduct, m_spIProduct->GetPartNumber(), ppDoc);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) *ppDoc = NULL;
    if (!*ppDoc) KDN_TRACE("no doc ptr from psn node");
  }
  if (!*ppDoc) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

CATIProduct_var KDNCatiaNodeForSync::GetPsnNode() const { return m_spIProduct; }

// Equality goes by the CATIA handles; the PDM records, the instance text and the BOM flag play no
// part. Nodes without a common kind of handle are unequal: one with just a product and one with
// just a drawing give 0. A node without handles gives 0 even against itself.
int KDNCatiaNodeForSync::operator==(const KDNCatiaNodeForSync& Other) const {
  // The first kind of handle both nodes hold decides.
  if (!!m_spIProduct && !!Other.m_spIProduct) return m_spIProduct == Other.m_spIProduct ? 1 : 0;
  if (!!m_spIEditorOnDrw && !!Other.m_spIEditorOnDrw) return m_spIEditorOnDrw == Other.m_spIEditorOnDrw ? 1 : 0;
  if (!!m_spIEditorOnCatalog && !!Other.m_spIEditorOnCatalog)
    return m_spIEditorOnCatalog == Other.m_spIEditorOnCatalog ? 1 : 0;
  if (!!m_spIEditorOnCATProcess && !!Other.m_spIEditorOnCATProcess)
    return m_spIEditorOnCATProcess == Other.m_spIEditorOnCATProcess ? 1 : 0;
  return 0;
}

int KDNCatiaNodeForSync::operator!=(const KDNCatiaNodeForSync& Other) const { return !(*this == Other); }

unsigned char KDNCatiaNodeForSync::UseBomPartStructure() const { return m_bUseBomPartStructure; }

// Hands out pointers into this node, not copies. They are valid as long as the node lives, changes
// made through them alter its records, and the caller must not delete them. NULL may be passed for
// a record that is not wanted.
HRESULT KDNCatiaNodeForSync::GetPdmNodesForSync(KDNPdmNodeForSync** ppPartPdmNodeForSync,
                                                KDNPdmNodeForSync** ppFilePdmNodeForSync,
                                                KDNPdmNodeForSync** ppFileRelPdmNodeForSync) {
  if (ppPartPdmNodeForSync) *ppPartPdmNodeForSync = &m_PartPdmNodeForSync;
  if (ppFilePdmNodeForSync) *ppFilePdmNodeForSync = &m_FilePdmNodeForSync;
  if (ppFileRelPdmNodeForSync) *ppFileRelPdmNodeForSync = &m_FileRelPdmNodeForSync;
  KDN_RETURN_OK;
}

// The same access for a const node, through pointers that do not allow the records to be changed.
HRESULT KDNCatiaNodeForSync::GetPdmNodesForSync(const KDNPdmNodeForSync** ppPartPdmNodeForSync,
                                                const KDNPdmNodeForSync** ppFilePdmNodeForSync,
                                                const KDNPdmNodeForSync** ppFileRelPdmNodeForSync) const {
  if (ppPartPdmNodeForSync) *ppPartPdmNodeForSync = &m_PartPdmNodeForSync;
  if (ppFilePdmNodeForSync) *ppFilePdmNodeForSync = &m_FilePdmNodeForSync;
  if (ppFileRelPdmNodeForSync) *ppFileRelPdmNodeForSync = &m_FileRelPdmNodeForSync;
  return S_OK;
}

CATIEditor_var KDNCatiaNodeForSync::GetDrwDoc() const { return m_spIEditorOnDrw; }

CATUnicodeString KDNCatiaNodeForSync::GetInstanceInformation() const { return m_usInstanceInformation; }

// An empty text stands for no instance; there is no separate flag to keep in step with it.
HRESULT KDNCatiaNodeForSync::HasInstanceInformation(unsigned char* pbHasInstance) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::HasInstanceInformation");
  KDN_CHECK_ASSERT(pbHasInstance != NULL);
  *pbHasInstance = m_usInstanceInformation != "" ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Read from the relation record alone: the status of the part or file record has no influence on
// the answer.
HRESULT KDNCatiaNodeForSync::IsInstanceToBeDeleted(unsigned char* pbInstanceToBeDeleted) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::IsInstanceToBeDeleted");
  KDN_CHECK_ASSERT(pbInstanceToBeDeleted);
  *pbInstanceToBeDeleted = m_FileRelPdmNodeForSync.GetPdmStatus() == KDN_PDM_STATUS_TO_BE_DELETED ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// A product is asked for its type, a catalog or process editor settles it by being held, and the
// rest is decided by the component name of the drawing editor. GetCatiaFilePdmClassName and
// GetDefaultPartPdmClassName branch on the result, so a new type has to be added there too.
HRESULT KDNCatiaNodeForSync::GetCatiaFileType(CATUnicodeString* pusCatiaFileType) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetCatiaFileType");
  KDN_CHECK_ASSERT(pusCatiaFileType != NULL);
  // Once a product is held the editors are not consulted, even if asking it for its type fails.
  if (!!m_spIProduct) {
    KDNIPsnNode_var spIPsnNodeOnPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNodeOnPsnNode);
    KDN_CHECK_HR(spIPsnNodeOnPsnNode->GetPsnNodeType(pusCatiaFileType, 0, 0, 0),
                 "spIPsnNodeOnPsnNode->GetPsnNodeType");
    KDN_RETURN_OK;
  }
  if (!!m_spIEditorOnCatalog) {
    *pusCatiaFileType = usCATALOG;
    KDN_RETURN_OK;
  }
  if (!!m_spIEditorOnCATProcess) {
    *pusCatiaFileType = usCATPROCESS;
    KDN_RETURN_OK;
  }
  CATUnicodeString usComponentName;
  if (!m_spIEditorOnDrw) {
    KDN_TRACE("KDNCatiaNodeForSync::GetCatiaFileType -> m_spIEditorOnDrw == NULL");
  } else {
    const HRESULT hr = KDNInfoUtil::GetComponentName(m_spIEditorOnDrw, &usComponentName);
    KDNErrorUtil::ForgetError(hr);
  }
  // The drawing handle can also hold an editor whose component is a catalog or a process, hence
  // the comparison. A name that matches neither ends as usCATDRAWING, and so does the empty name
  // of a node without handles.
  if (usComponentName == usCATALOG)
    *pusCatiaFileType = usCATALOG;
  else if (usComponentName == usCATPROCESS)
    *pusCatiaFileType = usCATPROCESS;
  else
    *pusCatiaFileType = usCATDRAWING;
  KDN_RETURN_OK;
}

// Maps the file type to a file class and lets the PDM session name the PDM class for it. A type
// not in the table is traced but still returns success with the output untouched, so callers
// should clear the string before and test it after.
HRESULT KDNCatiaNodeForSync::GetCatiaFilePdmClassName(CATUnicodeString* pusCatiaFilePdmClassName) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetCatiaFilePdmClassName");
  KDN_CHECK_ASSERT(pusCatiaFilePdmClassName != NULL);
  CATUnicodeString usCatiaFileType;
  KDN_CHECK_HR(GetCatiaFileType(&usCatiaFileType), "GetCatiaFileType");
  // In the order the types are compared; a generic shape type counts only
  // when it is configured (not empty).
  const struct {
    const CATUnicodeString& usType;
    KDNCatiaFileClass FileClass;
  } Classes[] = {{usCATPRODUCT, KDN_CATIAFILECLASS_CATPRODUCT},  {usCATPART, KDN_CATIAFILECLASS_CATPART},
                 {usRVQARCHIVE, KDN_CATIAFILECLASS_RVQARCHIVE},  {usCGR, KDN_CATIAFILECLASS_CGR},
                 {usV4MODEL, KDN_CATIAFILECLASS_V4MODEL},        {usCATDRAWING, KDN_CATIAFILECLASS_CATDRAWING},
                 {usCATALOG, KDN_CATIAFILECLASS_CATALOG},        {usCATPROCESS, KDN_CATIAFILECLASS_CATPROCESS},
                 {usGENERICSHAPE_1, KDN_CATIAFILECLASS_GENERICSHAPE1}, {usGENERICSHAPE_2, KDN_CATIAFILECLASS_GENERICSHAPE2},
                 {usGENERICSHAPE_3, KDN_CATIAFILECLASS_GENERICSHAPE3}, {usGENERICSHAPE_4, KDN_CATIAFILECLASS_GENERICSHAPE4},
                 {usGENERICSHAPE_5, KDN_CATIAFILECLASS_GENERICSHAPE5}};
  // If usGENERICSHAPE_3 were not configured and so empty, an empty file type would match it and
  // get the class of that shape.
  if (usCatiaFileType != "") {
    for (const auto& Class : Classes) {
      // The first match wins: a generic shape type configured with the name of an earlier row
      // would not be reached.
      if (Class.usType != usCatiaFileType) continue;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(Class.FileClass, pusCatiaFilePdmClassName, NULL,
                                                                     FALSE),
                   "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE("KDNCatiaNodeForSync::GetCatiaFilePdmClassName -> invalid CATIA file type '", usCatiaFileType, "' !");
  KDN_RETURN_OK;
}

// Takes the name from the product's link interface, else from the catalog or process editor, else
// from the drawing. It is gathered in a local and copied out last, so a failed lookup leaves the
// caller's string alone.
HRESULT KDNCatiaNodeForSync::GetCatiaFileIdString(CATUnicodeString* pusFileIdString) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetCatiaFileIdString");
  KDN_CHECK_ASSERT(pusFileIdString != NULL);
  CATUnicodeString usFileIdString;
  // One test covers both a missing product and a product without the link interface; the latter
  // goes on to the editors.
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(GetPsnNode());
  if (!!spILinkToKdnOnPsnNode) {
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->GetCatiaPartNumberForLink(&usFileIdString, 0, NULL),
                 "spILinkToKdnOnPsnNode->GetCatiaPartNumberForLink");
  } else if (!!m_spIEditorOnCatalog || !!m_spIEditorOnCATProcess) {
    // A failure is returned to the caller, not thrown through it.
    KDN_CHECK_HR(KDNFileUtil::GetFileName(!!m_spIEditorOnCatalog ? m_spIEditorOnCatalog : m_spIEditorOnCATProcess,
                                          &usFileIdString),
                 "KDNFileUtil::GetFileName");
  } else {
    const KDNIDrawing_var spIDrawingOnDrw(m_spIEditorOnDrw);
    // The state of the node is traced before the check that ends the method, since the check alone
    // would not show which handles were held.
    if (!spIDrawingOnDrw) {
      KDN_TRACE("no PSN node and no drawing");
      KDN_TRACE("m_spIProduct:", KDNTraceUtil::GetNodeString(m_spIProduct));
      KDN_TRACE("m_spIEditorOnDrw:", KDNTraceUtil::GetNodeString(m_spIEditorOnDrw));
      KDN_TRACE("m_spIEditorOnCatalog:", KDNTraceUtil::GetNodeString(m_spIEditorOnCatalog));
      KDN_TRACE("m_spIEditorOnCATProcess:", KDNTraceUtil::GetNodeString(m_spIEditorOnCATProcess));
      KDN_TRACE("m_PartPdmNodeForSync:", m_PartPdmNodeForSync.ToString());
      KDN_TRACE("m_FilePdmNodeForSync:", m_FilePdmNodeForSync.ToString());
      KDN_TRACE("m_FileRelPdmNodeForSync:", m_FileRelPdmNodeForSync.ToString());
      KDN_TRACE("m_usDialogXmlString:", m_usDialogXmlString, ", m_bTwoDialogsAreSet:",
                KDNTraceUtil::GetBooleanString(m_bTwoDialogsAreSet));
      KDN_TRACE("m_usInstanceInformation:", m_usInstanceInformation, ", m_bUseBomPartStructure:",
                KDNTraceUtil::GetBooleanString(m_bUseBomPartStructure));
      KDN_CHECK_VAR(spIDrawingOnDrw);
    }
    KDN_CHECK_HR(spIDrawingOnDrw->GetFileName(&usFileIdString), "spIDrawingOnDrw->GetFileName");
  }
  // A lookup can succeed with an empty name, which must not be passed on as an id.
  KDN_CHECK_ASSERT(usFileIdString != "");
  *pusFileIdString = usFileIdString;
  KDN_RETURN_OK;
}

// Gives the class as the part record holds it now, whether the builder, a chosen class or
// SetPartPdmNode wrote it last.
HRESULT KDNCatiaNodeForSync::GetCorrespondingPartPdmClassName(CATUnicodeString* pusPartPdmClassName) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetCorrespondingPartPdmClassName");
  KDN_CHECK_ASSERT(pusPartPdmClassName != NULL);
  *pusPartPdmClassName = m_PartPdmNodeForSync.GetPdmClassString();
  KDN_RETURN_OK;
}

// An empty class is rejected first. If the record refuses the status, success is returned all the
// same; a caller that must be sure can read the class back with GetCorrespondingPartPdmClassName.
HRESULT KDNCatiaNodeForSync::SetCorrespondingPartPdmClassName(const CATUnicodeString& usPartPdmClassName) {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::SetCorrespondingPartPdmClassName");
  KDN_CHECK_ASSERT(usPartPdmClassName != "");
  // Choosing a class makes the part one to create: the part node held goes.
  const HRESULT hr = m_PartPdmNodeForSync.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, usPartPdmClassName, "", NULL_var);
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// For a type without a default, such as a catalog, the name stays empty and is stopped by the
// assertion in SetCorrespondingPartPdmClassName.
HRESULT KDNCatiaNodeForSync::SetCorrespondingPartPdmClassNameToDefault() {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::SetCorrespondingPartPdmClassNameToDefault");
  CATUnicodeString usDefaultPartPdmClassName;
  KDN_CHECK_HR(GetDefaultPartPdmClassName(&usDefaultPartPdmClassName), "GetDefaultPartPdmClassName");
  KDN_CHECK_HR(SetCorrespondingPartPdmClassName(usDefaultPartPdmClassName), "SetCorrespondingPartPdmClassName");
  KDN_RETURN_OK;
}

// The counterpart to choosing a class: the record is tied to a part that exists in PDM. Here a
// failure does reach the caller.
HRESULT KDNCatiaNodeForSync::SetPartPdmNode(const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::SetPartPdmNode");
  KDN_CHECK_HR(m_PartPdmNodeForSync.SetToExistingPdmNode(spIPdmNodeOnPart), "m_PartPdmNodeForSync.SetToExistingPdmNode");
  KDN_RETURN_OK;
}

// A CATProduct takes the first class with sub-parts, a leaf type the first without, and a drawing
// the first of the complete list. Other types, catalogs and processes among them, return success
// with the output untouched.
HRESULT KDNCatiaNodeForSync::GetDefaultPartPdmClassName(CATUnicodeString* pusDefaultPartPdmClassName) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::GetDefaultPartPdmClassName");
  KDN_CHECK_ASSERT(pusDefaultPartPdmClassName != NULL);
  CATUnicodeString usCatiaFileType;
  KDN_CHECK_HR(GetCatiaFileType(&usCatiaFileType), "GetCatiaFileType");
  CATListValCATUnicodeString AllClassNames, ClassNamesWithSubParts, ClassNamesWithoutSubParts;
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&AllClassNames, &ClassNamesWithSubParts, &ClassNamesWithoutSubParts),
               "KDNSchemaUtil::GetPartClassNames");
  // As in the table of file classes, an empty type must not match a generic shape type that is not
  // configured.
  const bool bLeafType = usCatiaFileType == usCATPART || usCatiaFileType == usCGR || usCatiaFileType == usV4MODEL ||
                         (usCatiaFileType != "" &&
                          (usCatiaFileType == usGENERICSHAPE_1 || usCatiaFileType == usGENERICSHAPE_2 ||
                           usCatiaFileType == usGENERICSHAPE_3 || usCatiaFileType == usGENERICSHAPE_4 ||
                           usCatiaFileType == usGENERICSHAPE_5));
  if (usCatiaFileType == usCATPRODUCT) {
    // CATIA value lists count from 1, so entry 1 is the first one and the size has to be checked
    // before it is read.
    KDN_CHECK_ASSERT(ClassNamesWithSubParts.Size() >= 1);
    *pusDefaultPartPdmClassName = ClassNamesWithSubParts[1];
  } else if (bLeafType) {
    KDN_CHECK_ASSERT(ClassNamesWithoutSubParts.Size() >= 1);
    *pusDefaultPartPdmClassName = ClassNamesWithoutSubParts[1];
  } else if (usCatiaFileType == usCATDRAWING) {
    KDN_CHECK_ASSERT(AllClassNames.Size() >= 1);
    *pusDefaultPartPdmClassName = AllClassNames[1];
  } else {
    KDN_TRACE("KDNCatiaNodeForSync::GetDefaultPartPdmClassName -> invalid CATIA file type '", usCatiaFileType, "' !");
  }
  KDN_RETURN_OK;
}

namespace {

// The PDM node type of a product node (a failure is returned to the caller).
HRESULT KDNSyncNodePdmNodeType(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusPdmNodeType) {
  return spIPsnNode->GetPdmNodeType(pusPdmNodeType, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
}

}  // namespace

// A product without the link interface is recorded as not in PDM, with its node type or a default
// as class. With the interface, a part found in PDM is recorded as existing together with its
// node. Otherwise the status is again not in PDM, and the rest of the method settles which class
// to propose.
HRESULT KDNCatiaNodeForSync::BuildPartPdmNodeFromSyncFromPsnNode() {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::BuildPartPdmNodeFromSyncFromPsnNode");
  // Every branch sets the part record with an empty information text; a
  // refused status is not the builder's failure.
  const auto SetPartRecord = [this](KDNPdmStatus PdmStatus, const CATUnicodeString& usClass,
                                    const KDNIPdmNode_var& spIPdmNode) {
    const HRESULT hr = m_PartPdmNodeForSync.SetStatus(PdmStatus, usClass, "", spIPdmNode);
    KDNErrorUtil::ForgetError(hr);
  };
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(m_spIProduct);
  if (!spILinkToKdnOnPsnNode) {
    const KDNIPsnNode_var spIPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usPdmNodeType;
    const HRESULT hr = KDNSyncNodePdmNodeType(spIPsnNode, &usPdmNodeType);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("KDNCatiaNodeForSync::BuildPartPdmNodeFromSyncFromPsnNode -> ",
                "could not retrieve PDM part type from '", KDNTraceUtil::GetNodeString(m_spIProduct), "'");
      // The second choice for the class is the session's default part class. If that cannot be
      // read either, "-" is recorded in place of an empty class.
      const HRESULT hrDefault = KDNPdmSessionUtil::GetPdmSessionStringAttrValue(
          PDMSESSION_STRINGATTR_DEFAULTPDMPARTCLASS, &usPdmNodeType, TRUE);
      if (FAILED(hrDefault)) {
        KDNErrorUtil::ForgetError(hrDefault);
        usPdmNodeType = "-";
      }
    }
    SetPartRecord(KDN_PDM_STATUS_NOT_IN_PDM, usPdmNodeType, NULL_var);
    KDN_RETURN_OK;
  }

  CATUnicodeString usCatiaPartNumber;
  HRESULT hr = spILinkToKdnOnPsnNode->GetCatiaPartNumberForLink(&usCatiaPartNumber, 0, NULL);
  // Without a part number the duplication test below is skipped, and the part counts as not being
  // duplicated.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spILinkToKdnOnPsnNode->GetCatiaPartNumberForLink");
    KDNErrorUtil::ForgetError(hr);
  }
  unsigned char bIsBeingDuplicated = FALSE;
  if (usCatiaPartNumber != "")
    KDN_CHECK_HR(KDNInfoUtil::IsBeingDuplicated(usCatiaPartNumber, &bIsBeingDuplicated, m_spIPdmUpdCtx),
                 "KDNInfoUtil::IsBeingDuplicated");
  // A part being duplicated counts as one without PDM part.
  CATBoolean bPartExists = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  // PDM is not asked about a part being duplicated, so bPartExists stays FALSE and the record gets
  // the status for a new part.
  if (!bIsBeingDuplicated)
    KDN_CHECK_HR(spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists(&bPartExists, NULL, &spIPdmObjNodeOnPart),
                 "spILinkToKdnOnPsnNode->ProdStrucPdmNodeExists");

  const KDNIPsnNode_var spIPsnNode(spILinkToKdnOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPdmNodeType;
  // Unlike in the branch without link interface, a failure here ends the build and no default
  // class is substituted.
  KDN_CHECK_HR(KDNSyncNodePdmNodeType(spIPsnNode, &usPdmNodeType), "spIPsnNode->GetPdmNodeType");

  if (bPartExists) {
    const KDNIPdmNode_var spIPdmNodeOnPart(spIPdmObjNodeOnPart);
    KDN_CHECK_VAR(spIPdmNodeOnPart);
    SetPartRecord(KDN_PDM_STATUS_EXISTING, usPdmNodeType, spIPdmNodeOnPart);
    KDN_RETURN_OK;
  }
  // Without class selection the node type is final, and the lookups below are not needed.
  if (!KDNSchemaUtil::SelectPartClassType()) {
    SetPartRecord(KDN_PDM_STATUS_NOT_IN_PDM, usPdmNodeType, NULL_var);
    KDN_RETURN_OK;
  }
  unsigned char bIsAuxFile = FALSE;
  CATUnicodeString usAdditionalPdmPartType;
  hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(m_spIProduct, &bIsAuxFile, &usAdditionalPdmPartType, FALSE);
  KDNErrorUtil::ForgetError(hr);
  // The type of the root document of CATIA's current window (none in batch).
  CATUnicodeString usRootDocFileType;
  CATFrmWindow* pFrmWindow = NULL;
  hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDNErrorUtil::ForgetError(hr);
  // The call can succeed without delivering a window. The root type then stays empty, and the node
  // type is used unless an additional type was found.
  if (SUCCEEDED(hr) && pFrmWindow) {
    CATUnicodeString usRootDocFileName;
    hr = KDNFileUtil::GetRootDocFileName(pFrmWindow, &usRootDocFileName, &usRootDocFileType);
    KDNErrorUtil::ForgetError(hr);
  }
  // With node type "X" and no additional type, a CATPart root gives "X" but a CATProduct root
  // gives an empty class. An additional type "Y" gives "Y" under either root.
  if (usRootDocFileType == usCATPRODUCT || usAdditionalPdmPartType != "")
    SetPartRecord(KDN_PDM_STATUS_NOT_IN_PDM, usAdditionalPdmPartType, NULL_var);
  else
    SetPartRecord(KDN_PDM_STATUS_NOT_IN_PDM, usPdmNodeType, NULL_var);
  KDN_RETURN_OK;
}
