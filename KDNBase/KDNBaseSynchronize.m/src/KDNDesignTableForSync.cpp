// The design tables of a referenced CATIA file: their records, their lists
// and their renaming after the names PDM gave them.

#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDesignTable.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNDesignTableUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"

KDNDesignTableInfoForSync::KDNDesignTableInfoForSync()
    : m_DesTabPdmObjForSync("designTablePdmObj"), m_DesTabPdmRelForSync("designTablePdmRel") {}

KDNDesignTableInfoForSync::~KDNDesignTableInfoForSync() = default;

HRESULT KDNDesignTableInfoForSync::Build(const KDNDesignTable& DesignTable, const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNDesignTableInfoForSync::Build");
  m_DesignTable = DesignTable;
  CATUnicodeString usDesignTableClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_DESIGNTABLE, &usDesignTableClass, NULL,
                                                        NULL, KDN_BOM_TYPE_NONBOM),
               "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  unsigned char bUseDesignTables = FALSE;
  CATUnicodeString usDesignTableRelationClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelationClass),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  KDN_CHECK_ASSERT(bUseDesignTables == TRUE);

  // The results of SetStatus are not needed: each call keeps its rule.
  if (!spIPdmNode) {
    m_DesTabPdmObjForSync.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, usDesignTableClass, "", KDNIPdmNode_var());
    m_DesTabPdmRelForSync.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, usDesignTableRelationClass, "", KDNIPdmNode_var());
    KDN_RETURN_OK;
  }
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  if (!!spIPdmObjNode) {
    const KDNIPdmNode_var spIPdmNodeOnObj(spIPdmObjNode);
    if (!spIPdmNodeOnObj) return KDNErrorUtil::NoInterfaceReturn("spIPdmNode", __FILE__, __LINE__);
    m_DesTabPdmObjForSync.SetStatus(KDN_PDM_STATUS_EXISTING, usDesignTableClass, "", spIPdmNodeOnObj);
    m_DesTabPdmRelForSync.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, usDesignTableRelationClass, "", KDNIPdmNode_var());
    KDN_RETURN_OK;
  }
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmRelNode);
  KDNIPdmObjNode_var spIPdmObjNodeOnDesTab;
  KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnDesTab), "spIPdmRelNode->GetRightObject");
  const KDNIPdmNode_var spIPdmNodeOnDesTabRel(spIPdmRelNode);
  KDN_CHECK_VAR(spIPdmNodeOnDesTabRel);
  const KDNIPdmNode_var spIPdmNodeOnDesTabObj(spIPdmObjNodeOnDesTab);
  KDN_CHECK_VAR(spIPdmNodeOnDesTabObj);
  m_DesTabPdmObjForSync.SetStatus(KDN_PDM_STATUS_EXISTING, usDesignTableClass, "", spIPdmNodeOnDesTabObj);
  m_DesTabPdmRelForSync.SetStatus(KDN_PDM_STATUS_EXISTING, usDesignTableRelationClass, "", spIPdmNodeOnDesTabRel);
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableInfoForSync::GetPdmNode(KDNIPdmNode_var* pspIPdmNode) const {
  KDN_DEBUG_SCOPE("KDNDesignTableInfoForSync::GetPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_HR(m_DesTabPdmObjForSync.GetPdmNode(pspIPdmNode), "m_DesTabPdmObjForSync.GetPdmNode");
  KDN_RETURN_OK;
}

int KDNDesignTableInfoForSync::operator==(const KDNDesignTableInfoForSync& Other) const {
  // KDNDesignTable's equality already answers FALSE for an empty one.
  return m_DesignTable == Other.m_DesignTable ? 1 : 0;
}

int KDNDesignTableInfoForSync::operator!=(const KDNDesignTableInfoForSync& Other) const { return !(*this == Other); }

KDNDesignTableMgrForSync::KDNDesignTableMgrForSync(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : m_spIPdmUpdCtx(spIPdmUpdCtx) {}

KDNDesignTableMgrForSync::~KDNDesignTableMgrForSync() = default;

namespace {

// Builds one record per design table (with the PDM node at the same
// position, or none) and appends it to the list.
HRESULT KDNDesTabSyncAppendRecords(const CATListValKDNDesignTable& DesignTables,
                                   const CATListValCATBaseUnknown_var* pPdmNodes,
                                   CATListValKDNDesignTableInfoForSync& List) {
  for (int i = 1; i <= DesignTables.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(pPdmNodes && i <= pPdmNodes->Size() ? (*pPdmNodes)[i] : CATBaseUnknown_var());
    KDNDesignTableInfoForSync DesignTableInfoForSync;
    KDN_CHECK_HR(DesignTableInfoForSync.Build(DesignTables[i], spIPdmNode), "DesignTableInfoForSync.Build");
    List.Append(DesignTableInfoForSync);
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNDesignTableMgrForSync::BuildFromPsnNode(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNDesignTableMgrForSync::BuildFromPsnNode");
  m_NewDesignTables.RemoveAll();
  m_NewlyRelatedDesignTables.RemoveAll();
  m_DeletedDesignTables.RemoveAll();
  m_DirtyDesignTables.RemoveAll();
  m_UntouchedDesignTables.RemoveAll();

  const KDNIPsnNode_var spPsnNode(spIProduct);
  KDN_CHECK_VAR(spPsnNode);
  CATBoolean bIsDirty = FALSE;
  KDN_CHECK_HR(spPsnNode->DocumentIsDirty(&bIsDirty), "spPsnNode->DocumentIsDirt");
  if (bIsDirty) {
    CATListValKDNDesignTable DirtyDesignTables, NewDesignTables, NewlyRelatedDesignTables, UntouchedDesignTables;
    CATListValCATBaseUnknown_var DirtyPdmObjNodes, NewlyRelatedPdmObjNodes, SurplusPdmRelNodes, UntouchedPdmRelNodes;
    KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(
                     spIProduct, &DirtyDesignTables, &DirtyPdmObjNodes, &NewDesignTables, &NewlyRelatedDesignTables,
                     &NewlyRelatedPdmObjNodes, &SurplusPdmRelNodes, &UntouchedDesignTables, &UntouchedPdmRelNodes,
                     "KDNDesignTableMgrForSync::BuildFromPsnNode", FALSE, m_spIPdmUpdCtx),
                 "KDNDesignTableUtil::GetDesignTableInformation");
    KDN_CHECK_HR(KDNDesTabSyncAppendRecords(NewDesignTables, NULL, m_NewDesignTables), "DesignTableInfoForSync.Build");
    KDN_CHECK_HR(KDNDesTabSyncAppendRecords(NewlyRelatedDesignTables, &NewlyRelatedPdmObjNodes,
                                            m_NewlyRelatedDesignTables),
                 "DesignTableInfoForSync.Build");
    for (int i = 1; i <= SurplusPdmRelNodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNodeOnSurplusDesTabRel(SurplusPdmRelNodes[i]);
      KDN_CHECK_VAR(spIPdmNodeOnSurplusDesTabRel);
      KDNDesignTableInfoForSync DesignTableInfoForSync;
      KDN_CHECK_HR(DesignTableInfoForSync.Build(KDNDesignTable(), spIPdmNodeOnSurplusDesTabRel),
                   "DesignTableInfoForSync.Build");
      m_DeletedDesignTables.Append(DesignTableInfoForSync);
    }
    KDN_CHECK_HR(KDNDesTabSyncAppendRecords(DirtyDesignTables, &DirtyPdmObjNodes, m_DirtyDesignTables),
                 "DesignTableInfoForSync.Build");
    KDN_CHECK_HR(KDNDesTabSyncAppendRecords(UntouchedDesignTables, &UntouchedPdmRelNodes, m_UntouchedDesignTables),
                 "DesignTableInfoForSync.Build");
  }
  m_spIProduct = spIProduct;
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableMgrForSync::RenameDesignTablesFromPdm(const CATIProduct_var& spProduct) {
  KDN_DEBUG_SCOPE("KDNDesignTableMgrForSync::RenameDesignTablesFromPdm");
  KDN_CHECK_VAR(spProduct);
  if (m_DesignTablesFromPdm.Size() == 0) KDN_RETURN_OK;

  CATListValKDNDesignTable DesignTables;
  HRESULT hr = KDNDesignTableUtil::GetDesignTables(spProduct, &DesignTables, NULL, NULL);
  KDNErrorUtil::ForgetError(hr);
  CATListValCATUnicodeString Paths, Names;
  for (int d = 1; d <= DesignTables.Size(); d++) {
    CATUnicodeString usPath, usName;
    KDN_CHECK_HR(DesignTables[d].GetFilePath(&usPath), "DesignTables[d].GetFilePath");
    KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usPath, &usName), "KDNFileUtil::GetFileNameFromPathString");
    Paths.Append(usPath);
    Names.Append(usName);
  }

  // A record is paired with the design table of its PDM object; one whose
  // object was not known before (created in this transaction) goes by its
  // file name, first among the design tables without a known object. Each
  // design table is renamed at most once, so two sheets of one name are
  // never both taken for the first.
  const CATListValKDNDesignTableInfoForSync* const pKnownLists[] = {&m_DirtyDesignTables, &m_NewlyRelatedDesignTables,
                                                                     &m_UntouchedDesignTables};
  std::vector<KDNIPdmNode_var> KnownPdmObjects;
  for (int d = 1; d <= DesignTables.Size(); d++) {
    // From the records of the build lists, else from the load registry;
    // null for a design table PDM did not know before the reply.
    KDNIPdmNode_var spIPdmNodeKnown;
    for (const CATListValKDNDesignTableInfoForSync* pList : pKnownLists)
      for (int k = 1; k <= pList->Size() && !spIPdmNodeKnown; k++)
        if ((*pList)[k].m_DesignTable == DesignTables[d] && (*pList)[k].m_DesTabPdmObjForSync.PdmNodeExists())
          hr = (*pList)[k].GetPdmNode(&spIPdmNodeKnown);
    if (!spIPdmNodeKnown) {
      hr = DesignTables[d].GetCorrespondingPdmObject(&spIPdmNodeKnown);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        spIPdmNodeKnown = NULL_var;
      }
    }
    KnownPdmObjects.push_back(spIPdmNodeKnown);
  }
  std::vector<bool> Renamed(DesignTables.Size() + 1, false);

  for (int i = 1; i <= m_DesignTablesFromPdm.Size(); i++) {
    const KDNDesignTableInfoForSync& FromPdm = m_DesignTablesFromPdm[i];
    KDNIPdmNode_var spIPdmNodeOnDesTab;
    if (FromPdm.m_DesTabPdmObjForSync.PdmNodeExists())
      KDN_CHECK_HR(FromPdm.GetPdmNode(&spIPdmNodeOnDesTab), "m_DesignTablesFromPdm[i].GetPdmNode");
    int iPosition = 0;
    for (int d = 1; d <= DesignTables.Size() && !iPosition; d++)
      if (!Renamed[d] && !!spIPdmNodeOnDesTab && KnownPdmObjects[d - 1] == spIPdmNodeOnDesTab) iPosition = d;
    for (int d = 1; d <= DesignTables.Size() && !iPosition; d++)
      if (!Renamed[d] && !KnownPdmObjects[d - 1] && Names[d] == FromPdm.m_usFileName) iPosition = d;
    for (int d = 1; d <= DesignTables.Size() && !iPosition; d++)
      if (!Renamed[d] && Names[d] == FromPdm.m_usFileName) iPosition = d;
    if (!iPosition) {
      KDN_TRACE("KDNDesignTableMgrForSync::RenameDesignTablesFromPdm -> ", FromPdm.m_usFileName,
                " does not exist in PSN Node");
      continue;
    }
    KDN_CHECK_HR(FromPdm.GetPdmNode(&spIPdmNodeOnDesTab), "m_DesignTablesFromPdm[i].GetPdmNode");
    CATUnicodeString usCatiaFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnDesTab, &usCatiaFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    CATUnicodeString usExMapFilePath;
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usCatiaFileName, &usExMapFilePath),
                 "KDNFileUtil::CreateExMapFilePath");
    KDN_CHECK_VAR(m_spIPdmUpdCtx);
    KDN_CHECK_HR(DesignTables[iPosition].Rename(usExMapFilePath), "DesignTables[i].Rename");
    Renamed[iPosition] = true;
    // Registered once the sheet has its new file: a failed rename leaves
    // nothing for the upload to look for.
    KDN_CHECK_HR(m_spIPdmUpdCtx->AddRenamedDesignTable(Paths[iPosition], CATBaseUnknown_var(spIPdmNodeOnDesTab)),
                 "m_spIPdmUpdCtx->AddRenamedDesignTable");
  }
  KDN_RETURN_OK;
}
