// The auxiliary drawing, catalog and CATProcess nodes of a part.

#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncNodeRecords.h"
#include "KDNSynchronizePartState.h"

namespace {

// The file record of an auxiliary document: NOT_IN_PDM with the session's
// class of the file class (whether the file exists is the server's answer).
HRESULT KDNBuildAuxFileRecord(KDNCatiaFileClass CatiaFileClass, KDNPdmNodeForSync& FileRecord) {
  // Shared by the Build methods of all three node classes, which differ only in the file class
  // they pass and the editor they keep.
  KDN_DEBUG_SCOPE("KDNAuxNodesForSync::BuildAuxFileRecord");
  CATUnicodeString usFilePdmClass;
  // The class is asked for before the record is touched, so a failure here leaves the record as it
  // was.
  KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(CatiaFileClass, &usFilePdmClass, NULL, FALSE),
               "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  // The information text is empty and the PDM node null, since no PDM object is known at this
  // point. Set drops the status the record returns, so a record that refuses these values does not
  // fail the build.
  KDNSyncNodeRecords::Set(FileRecord, KDN_PDM_STATUS_NOT_IN_PDM, usFilePdmClass, "", NULL_var);
  KDN_RETURN_OK;
}

// Neither an update nor a PDM object is ever needed for an auxiliary node.
HRESULT KDNAuxNodeNeedsNoPdmUpdate(unsigned char* pbNeedsPdmUpdate, unsigned char* pbCreatePdmObjectNeeded) {
  // Both outputs are optional: a null pointer is skipped, and the call succeeds either way.
  if (pbNeedsPdmUpdate) *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  KDN_RETURN_OK;
}

// Same editor object, both set.
int KDNSameEditor(const CATIEditor_var& spIEditor, const CATIEditor_var& spIOtherEditor) {
  // Two unset editors count as different, so nodes that were not built yet do not compare equal to
  // each other.
  if (!spIEditor || !spIOtherEditor) return 0;
  return spIEditor == spIOtherEditor ? 1 : 0;
}

}  // namespace

// The part and file tags are the same texts that KDNSyncNodeRecords::PartRecordTag and
// FileRecordTag return, but written as separate literals, so a change there does not reach this
// constructor. The BOM part structure setting is asked while the node is constructed, and the
// answer goes to the base class.
KDNAuxDrwNodeForSync::KDNAuxDrwNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx,
                          KDNPdmSessionUtil::UseBomPartStructure()),
      m_AuxPdmRelNodeForSync("auxPdmRelNodeForSync"),
      m_usAuxNodeXmlTag("auxDrwNodeForSync") {}

KDNAuxDrwNodeForSync::~KDNAuxDrwNodeForSync() = default;

HRESULT KDNAuxDrwNodeForSync::BuildFromCatDrw(const CATIEditor_var& spIEditor) {
  KDN_DEBUG_SCOPE("KDNAuxDrwNodeForSync::BuildFromCatDrw");
  // The editor is kept before the record is filled, so after a failed build the node still holds
  // it.
  m_spIEditorOnDrw = spIEditor;
  KDN_CHECK_HR(KDNBuildAuxFileRecord(KDN_CATIAFILECLASS_CATDRAWING, m_FilePdmNodeForSync), "KDNBuildAuxFileRecord");
  KDN_RETURN_OK;
}

HRESULT KDNAuxDrwNodeForSync::BuildFromCatalog(const CATIEditor_var& spIEditor) {
  KDN_DEBUG_SCOPE("KDNAuxDrwNodeForSync::BuildFromCatalog");
  m_spIEditorOnCatalog = spIEditor;
  KDN_CHECK_HR(KDNBuildAuxFileRecord(KDN_CATIAFILECLASS_CATALOG, m_FilePdmNodeForSync), "KDNBuildAuxFileRecord");
  KDN_RETURN_OK;
}

int KDNAuxDrwNodeForSync::operator==(const KDNAuxDrwNodeForSync& Other) const {
  return KDNSameEditor(m_spIEditorOnDrw, Other.m_spIEditorOnDrw);
}

// Defined as the negation of ==, so the two cannot disagree: where an editor is unset, == gives 0
// and != gives 1.
int KDNAuxDrwNodeForSync::operator!=(const KDNAuxDrwNodeForSync& Other) const { return !(*this == Other); }

// The list and the part state are left unnamed because they are not used: nothing is added to the
// list, and the answer does not depend on what the node was built from.
HRESULT KDNAuxDrwNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
                                             unsigned char* pbCreatePdmObjectNeeded, KDNSynchronizePartState*) const {
  return KDNAuxNodeNeedsNoPdmUpdate(pbNeedsPdmUpdate, pbCreatePdmObjectNeeded);
}

CATUnicodeString KDNAuxDrwNodeForSync::GetCatiaNodeXmlTag() const { return "drwNode"; }

// The attribute name comes from the session helper, not from a literal here. It fits the pairing
// of KDNSyncReplyPairs, which matches drawing, catalog and process nodes by file name: two nodes
// with the same file name are both answered by one item.
CATUnicodeString KDNAuxDrwNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const {
  return KDNPdmSessionUtil::GetFileNameAttr();
}

// Only the last tag differs from the drawing node's constructor; the relation record has the same
// tag in all three classes.
KDNAuxCatalogNodeForSync::KDNAuxCatalogNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx,
                          KDNPdmSessionUtil::UseBomPartStructure()),
      m_AuxPdmRelNodeForSync("auxPdmRelNodeForSync"),
      m_usAuxNodeXmlTag("auxCatalogNodeForSync") {}

KDNAuxCatalogNodeForSync::~KDNAuxCatalogNodeForSync() = default;

// Fills only the file record; the part record and the relation record stay as the constructor left
// them.
HRESULT KDNAuxCatalogNodeForSync::BuildFromCatalog(const CATIEditor_var& spIEditor) {
  KDN_DEBUG_SCOPE("KDNAuxCatalogNodeForSync::BuildFromCatalog");
  m_spIEditorOnCatalog = spIEditor;
  KDN_CHECK_HR(KDNBuildAuxFileRecord(KDN_CATIAFILECLASS_CATALOG, m_FilePdmNodeForSync), "KDNBuildAuxFileRecord");
  KDN_RETURN_OK;
}

// The editor alone decides: nodes built from the same editor are equal whatever their file records
// hold.
int KDNAuxCatalogNodeForSync::operator==(const KDNAuxCatalogNodeForSync& Other) const {
  return KDNSameEditor(m_spIEditorOnCatalog, Other.m_spIEditorOnCatalog);
}

int KDNAuxCatalogNodeForSync::operator!=(const KDNAuxCatalogNodeForSync& Other) const { return !(*this == Other); }

// Gives the fixed answer through the shared helper, so a changed rule there would apply to all
// three node classes at once.
HRESULT KDNAuxCatalogNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
                                                 unsigned char* pbCreatePdmObjectNeeded,
                                                 KDNSynchronizePartState*) const {
  return KDNAuxNodeNeedsNoPdmUpdate(pbNeedsPdmUpdate, pbCreatePdmObjectNeeded);
}

CATUnicodeString KDNAuxCatalogNodeForSync::GetCatiaNodeXmlTag() const { return "catalogNode"; }

CATUnicodeString KDNAuxCatalogNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const {
  return KDNPdmSessionUtil::GetFileNameAttr();
}

// Built without an editor; until BuildFromCATProcess has stored one, the node equals no other
// node.
KDNAuxCATProcessNodeForSync::KDNAuxCATProcessNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx,
                          KDNPdmSessionUtil::UseBomPartStructure()),
      m_AuxPdmRelNodeForSync("auxPdmRelNodeForSync"),
      m_usAuxNodeXmlTag("auxCATProcessNodeForSync") {}

KDNAuxCATProcessNodeForSync::~KDNAuxCATProcessNodeForSync() = default;

// Calling it again replaces the editor and sets the file record anew.
HRESULT KDNAuxCATProcessNodeForSync::BuildFromCATProcess(const CATIEditor_var& spIEditor) {
  KDN_DEBUG_SCOPE("KDNAuxCATProcessNodeForSync::BuildFromCATProcess");
  m_spIEditorOnCATProcess = spIEditor;
  KDN_CHECK_HR(KDNBuildAuxFileRecord(KDN_CATIAFILECLASS_CATPROCESS, m_FilePdmNodeForSync), "KDNBuildAuxFileRecord");
  KDN_RETURN_OK;
}

int KDNAuxCATProcessNodeForSync::operator==(const KDNAuxCATProcessNodeForSync& Other) const {
  return KDNSameEditor(m_spIEditorOnCATProcess, Other.m_spIEditorOnCATProcess);
}

int KDNAuxCATProcessNodeForSync::operator!=(const KDNAuxCATProcessNodeForSync& Other) const {
  return !(*this == Other);
}

// Callers that want only one of the two answers can pass null for the other.
HRESULT KDNAuxCATProcessNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
                                                    unsigned char* pbCreatePdmObjectNeeded,
                                                    KDNSynchronizePartState*) const {
  return KDNAuxNodeNeedsNoPdmUpdate(pbNeedsPdmUpdate, pbCreatePdmObjectNeeded);
}

// Unlike "drwNode" and "catalogNode", this tag starts with capitals; XML names are case-sensitive,
// so the spelling has to match on both sides.
CATUnicodeString KDNAuxCATProcessNodeForSync::GetCatiaNodeXmlTag() const { return "CATProcessNode"; }

CATUnicodeString KDNAuxCATProcessNodeForSync::GetIdentifyingCatiaAttributeXmlTag() const {
  return KDNPdmSessionUtil::GetFileNameAttr();
}
