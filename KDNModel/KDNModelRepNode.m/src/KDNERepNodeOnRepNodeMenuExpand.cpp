// The items of the expand sub-menus (one per relationship the node's class
// can be expanded along, or a level sub-menu), the query dialog's expand
// entries, and the items of the custom-expand, custom-action and
// configuration sub-menus. Every item starts the command header the PDM
// workshop declares under the same id; the builders only append to the
// container they are given and report their last item.

#include "CATCmdAccess.h"
#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"

namespace {

const char *const kArrowLeftToRight = "->";
const char *const kArrowRightToLeft = "<-";
// The name of every custom-expand, custom-action and configuration item: the
// quote characters belong to it.
const char *const kDummyStarterName = "\"dummy\"";

// The expand command-header id: prefix, system, relation name, arrow,
// relation info and extension, without separators.
CATUnicodeString GetExpandCmdHdrId(CATBoolean bMultiExpand,
                                   const CATUnicodeString &usSystem,
                                   const CATUnicodeString &usRelationName,
                                   const CATUnicodeString &usDirectionArrow,
                                   const CATUnicodeString &usRelationInfo,
                                   const CATUnicodeString &usIdExtension) {
  CATUnicodeString usId(bMultiExpand ? "MultiExpand" : "SingleExpand");
  usId += usSystem;
  usId += usRelationName;
  usId += usDirectionArrow;
  usId += usRelationInfo;
  usId += usIdExtension;
  return usId;
}

CATString ToCATString(const CATUnicodeString &usText) {
  return CATString(usText.ConvertToStdString().c_str());
}

// Appends an entry to a sub-menu: its first child when the sub-menu is empty,
// else chained after the last entry. The entry belongs to the sub-menu then.
HRESULT AppendToSubMenu(CATCmdAccess *pAccess, CATCmdAccess **ppLastMenuItem,
                        CATCmdContainer *pParentMenu) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::AppendToSubMenu");
  if (pAccess == NULL || ppLastMenuItem == NULL || pParentMenu == NULL) {
    if (pAccess)
      pAccess->Release();
    KDN_CHECK_ASSERT(pAccess != NULL && ppLastMenuItem != NULL &&
                     pParentMenu != NULL);
  }
  if (*ppLastMenuItem == NULL) {
    pParentMenu->SetChild(pAccess);
    if (pParentMenu->GetChild() != pAccess) {
      pAccess->Release();
      KDN_CHECK_ASSERT(pParentMenu->GetChild() == pAccess);
    }
  } else {
    (*ppLastMenuItem)->SetNext(pAccess);
    if ((*ppLastMenuItem)->GetNext() != pAccess) {
      pAccess->Release();
      KDN_CHECK_ASSERT((*ppLastMenuItem)->GetNext() == pAccess);
    }
  }
  *ppLastMenuItem = pAccess;
  KDN_RETURN_OK;
}

CATCmdStarter *NewStarter(const CATUnicodeString &usName,
                          const CATUnicodeString &usHeaderId) {
  CATCmdStarter *pStarter = new CATCmdStarter(ToCATString(usName), 1);
  pStarter->SetCommand(ToCATString(usHeaderId), 0);
  return pStarter;
}

// Whether a PDM-window expand item may be made: no restriction, or the
// restriction holds the id.
CATBoolean
ExpandIdAllowed(CATHashTabKDNHashTableStringValue *pExpandSubMenuInfoSetHt,
                const CATUnicodeString &usId) {
  if (!pExpandSubMenuInfoSetHt)
    return TRUE;
  CATUnicodeString usIgnored;
  const HRESULT hr =
      KDNHtUtil::GetValue(*pExpandSubMenuInfoSetHt, usId, &usIgnored, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return TRUE;
}

} // namespace

// ---- single items and level sub-menus ----

HRESULT KDNERepNodeOnRepNode::CreateExpandMenuItem(
    const CATUnicodeString &usExpandCmdHdrId, CATBoolean bAddSeparator,
    CATCmdAccess **ppLastMenuItem, CATCmdContainer *pParentMenu) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateExpandMenuItem");
  KDN_CHECK_ASSERT(ppLastMenuItem != NULL);
  KDN_CHECK_ASSERT(pParentMenu != NULL);
  HRESULT hr = S_OK;
  if (*ppLastMenuItem != NULL && bAddSeparator) {
    hr = AppendToSubMenu(new CATCmdSeparator("NULL", 1), ppLastMenuItem,
                         pParentMenu);
    KDN_CHECK_HR(hr, "AppendToSubMenu");
  }
  hr = AppendToSubMenu(NewStarter(usExpandCmdHdrId, usExpandCmdHdrId),
                       ppLastMenuItem, pParentMenu);
  KDN_CHECK_HR(hr, "AppendToSubMenu");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::CreateExpandMenuItem(
    CATBoolean bMultiExpand, CATBoolean bAddSeparator,
    const CATUnicodeString &usSystem, const CATUnicodeString &usRelationName,
    const CATUnicodeString &usDirectionArrow,
    const CATUnicodeString &usRelationInfo, CATCmdAccess **ppLastMenuItem,
    CATCmdContainer *pParentMenu, const CATUnicodeString &usIdExtension) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateExpandMenuItem");
  const CATUnicodeString usId =
      GetExpandCmdHdrId(bMultiExpand, usSystem, usRelationName,
                        usDirectionArrow, usRelationInfo, usIdExtension);
  const HRESULT hr =
      CreateExpandMenuItem(usId, bAddSeparator, ppLastMenuItem, pParentMenu);
  KDN_CHECK_HR(hr, "CreateExpandMenuItem");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::CreateMultiExpandLevelsMenuItems(
    CATBoolean bAddSeparator, KDNSchemaRelationship *pSchemaRelationship,
    const CATUnicodeString &usSystem, const CATUnicodeString &usRelationName,
    const CATUnicodeString &usDirectionArrow,
    const CATUnicodeString &usRelationInfo, CATCmdAccess **ppLastMenuItem,
    CATCmdContainer *pParentMenu) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateMultiExpandLevelsMenuItems");
  KDN_CHECK_ASSERT(pSchemaRelationship != NULL);
  KDN_CHECK_ASSERT(ppLastMenuItem != NULL);
  KDN_CHECK_ASSERT(pParentMenu != NULL);
  CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(
      pSchemaRelationship->GetDisplayName(), FALSE);
  if (usTitle.GetLengthInChar() == 0)
    usTitle = pSchemaRelationship->GetDisplayName();
  // A relationship the schema gives no display name is titled with its name
  // and what the schema lacks, never with an empty text.
  if (usTitle.GetLengthInChar() == 0) {
    const CATUnicodeString usName = pSchemaRelationship->GetName();
    usTitle = CATMsgCatalog::BuildMessage(
        "KDNUI", "RelationshipWithoutDisplayName", &usName, 1,
        usName + " (the PDM schema gives it no display name)");
  }

  // The container is linked like an item; the caller's last item becomes
  // the container only once its level items are there.
  CATCmdAccess *pLastItem = *ppLastMenuItem;
  HRESULT hr = S_OK;
  if (pLastItem != NULL && bAddSeparator) {
    hr = AppendToSubMenu(new CATCmdSeparator("NULL", 1), &pLastItem,
                         pParentMenu);
    KDN_CHECK_HR(hr, "AppendToSubMenu");
  }
  CATCmdContainer *pLocalExpandCmdContainer =
      new CATCmdContainer(ToCATString(usTitle), 1);
  hr = AppendToSubMenu(pLocalExpandCmdContainer, &pLastItem, pParentMenu);
  KDN_CHECK_HR(hr, "AppendToSubMenu");

  CATUnicodeString usOneLevel, usTwoLevels, usThreeLevels, usSpecificNbOfLevels;
  hr = KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions(
      &usOneLevel, &usTwoLevels, &usThreeLevels, &usSpecificNbOfLevels);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions");
  CATCmdAccess *pLastLevelItem = NULL;
  const CATUnicodeString *Levels[] = {&usOneLevel, &usTwoLevels, &usThreeLevels,
                                      &usSpecificNbOfLevels};
  for (const CATUnicodeString *pusLevel : Levels) {
    hr = CreateExpandMenuItem(FALSE, FALSE, usSystem, usRelationName,
                              usDirectionArrow, usRelationInfo, &pLastLevelItem,
                              pLocalExpandCmdContainer, *pusLevel);
    KDN_CHECK_HR_TRACE(hr, "CreateExpandMenuItem");
  }
  *ppLastMenuItem = pLocalExpandCmdContainer;
  KDN_RETURN_OK;
}

// ---- the expand and multi-expand sub-menus ----

HRESULT KDNERepNodeOnRepNode::CreateExpandSubMenuItems(
    CATCmdAccess **ppLastExpandMenuItem,
    CATCmdAccess **ppLastMultiExpandMenuItem,
    CATCmdContainer *pExpandParentMenu, CATCmdContainer *pMultiExpandParentMenu,
    CATBoolean bMultipleExpandWithBomChildren,
    CATHashTabKDNHashTableStringValue *pExpandSubMenuInfoSetHt) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateExpandSubMenuItems");
  KDN_CHECK_ASSERT(ppLastExpandMenuItem != NULL &&
                   ppLastMultiExpandMenuItem != NULL);
  KDN_CHECK_ASSERT(pExpandParentMenu != NULL && pMultiExpandParentMenu != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNSchema *pSchema = NULL;
  hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  CATUnicodeString usClassName;
  hr = spIPdmNode->GetClassName(&usClassName);
  KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
  const CATUnicodeString usSystem = pSchema->GetSystem();

  // Both passes: left to right over the left object names, then right to
  // left over the right ones.
  for (int iPass = 0; iPass < 2; iPass++) {
    const CATBoolean bLeftToRight = iPass == 0 ? TRUE : FALSE;
    const CATUnicodeString usArrow(bLeftToRight ? kArrowLeftToRight
                                                : kArrowRightToLeft);
    // The separator of the right-to-left part, requested once per sub-menu.
    CATBoolean bMultiSeparatorPending = bLeftToRight ? FALSE : TRUE;
    CATBoolean bExpandSeparatorPending = bLeftToRight ? FALSE : TRUE;

    for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
      KDNSchemaRelation *pRelation = NULL;
      hr = pSchema->GetRelationPtr(i, &pRelation);
      KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
      KDN_CHECK_ASSERT(pRelation != NULL);
      const int iObjectNames = bLeftToRight
                                   ? pRelation->GetLeftObjectNamesCount()
                                   : pRelation->GetRightObjectNamesCount();
      for (int j = 1; j <= iObjectNames; j++) {
        CATUnicodeString usObjectName;
        hr = bLeftToRight ? pRelation->GetLeftObjectName(j, &usObjectName)
                          : pRelation->GetRightObjectName(j, &usObjectName);
        KDN_CHECK_HR(hr, bLeftToRight ? "pRelation->GetLeftObjectName"
                                      : "pRelation->GetRightObjectName");
        if (usObjectName != usClassName)
          continue;

        unsigned char bIsDefined = FALSE, bDefinitionIsTrue = FALSE;
        hr = pRelation->CheckDefinition(&bIsDefined, &bDefinitionIsTrue);
        if (FAILED(hr)) {
          KDN_CHECK_HR_TRACE(hr, "pRelation->CheckDefinition");
          bIsDefined = FALSE;
          bDefinitionIsTrue = FALSE;
        }
        const CATBoolean bSuppressed =
            bIsDefined && !bDefinitionIsTrue ? TRUE : FALSE;

        KDNSchemaRelationship *pRelationship =
            bLeftToRight ? pRelation->GetLeftToRightRelationshipPtr()
                         : pRelation->GetRightToLeftRelationshipPtr();
        if (pRelationship == NULL || !pRelationship->GetShowInContext())
          continue;
        const CATUnicodeString &usRelationName = pRelation->GetName();
        const CATUnicodeString &usRelationInfo = pRelation->GetInfo();

        // The multi-expand sub-menu.
        if (pRelationship->GetMultipleExpand() == "true") {
          const CATBoolean bSeparator = bMultiSeparatorPending;
          bMultiSeparatorPending = FALSE;
          CATListValCATUnicodeString Extensions;
          Extensions.Append("");
          if (bLeftToRight && bMultipleExpandWithBomChildren)
            Extensions.Append("AddBomChild");
          for (int k = 1; k <= Extensions.Size(); k++) {
            const CATUnicodeString usId =
                GetExpandCmdHdrId(TRUE, usSystem, usRelationName, usArrow,
                                  usRelationInfo, Extensions[k]);
            if (!bSuppressed &&
                ExpandIdAllowed(pExpandSubMenuInfoSetHt, usId)) {
              hr = CreateExpandMenuItem(usId, bSeparator,
                                        ppLastMultiExpandMenuItem,
                                        pMultiExpandParentMenu);
              KDN_CHECK_HR(hr, "CreateExpandMenuItem");
            }
            hr = KDNHtUtil::SetValue(usId, "", &m_PdmWndCtxSubMenuInfoSetHt,
                                     TRUE);
            KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
          }
        }

        // The expand sub-menu and the query dialog's entry.
        const CATBoolean bSeparator = bExpandSeparatorPending;
        bExpandSeparatorPending = FALSE;
        if (pRelation->GetExpandAllowed() != "true" || bSuppressed)
          continue;
        const CATUnicodeString usId = GetExpandCmdHdrId(
            FALSE, usSystem, usRelationName, usArrow, usRelationInfo, "");
        if (pRelationship->GetSetMultiExpandLevels()) {
          hr = CreateMultiExpandLevelsMenuItems(
              bSeparator, pRelationship, usSystem, usRelationName, usArrow,
              usRelationInfo, ppLastExpandMenuItem, pExpandParentMenu);
          KDN_CHECK_HR(hr, "CreateMultiExpandLevelsMenuItems");
        } else {
          const CATBoolean bAllowed =
              ExpandIdAllowed(pExpandSubMenuInfoSetHt, usId);
          if (bAllowed) {
            hr = CreateExpandMenuItem(usId, bSeparator, ppLastExpandMenuItem,
                                      pExpandParentMenu);
            KDN_CHECK_HR(hr, "CreateExpandMenuItem");
          }
          if (bLeftToRight || bAllowed) {
            hr = KDNHtUtil::SetValue(usId, "", &m_PdmWndCtxSubMenuInfoSetHt,
                                     TRUE);
            KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
          }
        }
        KDNContextMenuInfo Entry(
            KDN_CTXMNU_INFO_EXPAND, pRelationship->GetName(),
            GetSchemaRelationshipDisplayName(pRelationship), "", TRUE);
        Entry.ExpandInfo = KDNExpDlgRelExpandInfo(
            pRelation, bLeftToRight ? 1 : 0, 0, 1, 0, 0, 0, 0);
        m_ExpandSubMenuInfoList.Append(Entry);
        hr =
            KDNHtUtil::SetValue(usId, "", &m_QueryDlgCtxSubMenuInfoSetHt, TRUE);
        KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
      }
    }
    // The separator entry between the two directions, on every call.
    if (bLeftToRight)
      m_ExpandSubMenuInfoList.Append(KDNContextMenuInfo(
          KDN_CTXMNU_INFO_SEPARATOR, "Sep1", "Sep1", "", TRUE));
  }
  KDN_RETURN_OK;
}

// ---- custom expand, custom actions and configuration actions ----

HRESULT KDNERepNodeOnRepNode::CreateCustomExpandSubMenuItem(
    CATCmdContainer *pParentMenu, CATCmdAccess **ppLastMenuItem) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateCustomExpandSubMenuItem");
  KDNSchema *pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  CATUnicodeString usSystem, usCustomization;
  hr = KDNSchemaUtil::GetSystem(&usSystem);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSystem");
  hr = KDNSchemaUtil::GetCustomization(&usCustomization);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCustomization");
  // The PDM node shown, asked through the node's own handle.
  KDNIRepNode_var spIRepNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIRepNodeOnThis);
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnThis->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnThis->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  KDNSchemaObject *pSchemaObject = NULL;
  hr = spIPdmObjNode->GetSchemaObjectPtr(&pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  for (int i = 1; i <= pSchemaObject->GetCustomExpandPdmTreeCount(); i++) {
    KDNPdmTree *pPdmTree = NULL;
    hr = pSchemaObject->GetCustomExpandPdmTreePtr(i, &pPdmTree);
    KDN_CHECK_HR(hr, "pSchemaObject->GetCustomExpandPdmTreePtr");
    KDN_CHECK_ASSERT(pPdmTree != NULL);
    const CATUnicodeString usId = CATUnicodeString("PdmTree") + usSystem +
                                  usCustomization + pPdmTree->GetName();
    hr = AppendToSubMenu(NewStarter(kDummyStarterName, usId), ppLastMenuItem,
                         pParentMenu);
    KDN_CHECK_HR(hr, "CreateCustomExpandMenuItem");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::CreateCustomActionSubMenuItems(
    const CATListValCATUnicodeString &CmdHeaderIds,
    CATCmdContainer *pParentMenu, CATCmdAccess **ppLastMenuItem) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateCustomActionSubMenuItems");
  for (int i = 1; i <= CmdHeaderIds.Size(); i++) {
    const CATBoolean bFirst =
        ppLastMenuItem && *ppLastMenuItem == NULL ? TRUE : FALSE;
    const HRESULT hr =
        AppendToSubMenu(NewStarter(kDummyStarterName, CmdHeaderIds[i]),
                        ppLastMenuItem, pParentMenu);
    KDN_CHECK_HR(hr, "AppendToSubMenu");
    KDN_TRACE("'", CmdHeaderIds[i],
              bFirst ? "' added as first child"
                     : "' chained after the last item");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::CreateSetCfgInfoActionSubMenuItems(
    const CATListValCATUnicodeString &CmdHeaderIds,
    CATCmdContainer *pParentMenu, CATCmdAccess **ppLastMenuItem) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateSetCfgInfoActionSubMenuItems");
  for (int i = 1; i <= CmdHeaderIds.Size(); i++) {
    const HRESULT hr =
        AppendToSubMenu(NewStarter(kDummyStarterName, CmdHeaderIds[i]),
                        ppLastMenuItem, pParentMenu);
    KDN_CHECK_HR(hr, "AppendToSubMenu");
  }
  KDN_RETURN_OK;
}
