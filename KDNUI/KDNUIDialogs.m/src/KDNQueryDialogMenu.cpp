// The result list's context menu: filled anew at each right click with the
// actions the clicked node offers, the expand sub-menu and the custom actions
// of the node's class marked for the query dialog.

#include "CATDlgContextualMenu.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValKDNContextMenuInfo.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNContextMenuInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The actions a multiple selection does not offer.
bool QdMenuSingleSelectOnly(const CATUnicodeString& usName) {
  // The comparison is exact and case-sensitive on the internal name, not the displayed title.
  // OnDlgMultiListContext asks this only when more than one line is selected, and skips the
  // matching entries altogether instead of greying them out.
  return usName == "UpdateItem" || usName == "CreateNewVersion" || usName == "AddTemp" || usName == "TempOpen" ||
         usName == "RelateToPart" || usName == "Execute";
}

// Dialog objects and icons are named by CATString, while the menu infos carry CATUnicodeString, so
// each name passes through here.
CATString QdMenuName(const CATUnicodeString& usName) { return CATString(usName.ConvertToChar()); }

}  // namespace

// Undoes what the previous right click built, in the reverse order of dependence: callbacks, then
// items, then the strings and expand infos the callbacks pointed to.
void KDNQueryDialog::ClearMenuItems(CATDialog* pMenu) {
  // The callbacks go before their items: a new item may take an old one's
  // place in memory.
  for (CATCallback Callback : m_MenuCallbacks) RemoveAnalyseNotificationCB(Callback);
  m_MenuCallbacks.clear();
  if (CATDlgContextualMenu* pContextualMenu = dynamic_cast<CATDlgContextualMenu*>(pMenu))
    pContextualMenu->RemoveAllItems();
  // These two lists own the client data of the callbacks removed above. Freed any earlier, a
  // callback still registered would hold a dangling pointer.
  m_MenuItemNames.clear();
  m_MenuExpandInfos.clear();
}

// Builds the menu in steps: empty the old one, find the clicked node, settle the selection, fetch
// the entries for that selection, then create items and callbacks. The clicked node stays in
// m_spIRepNodeOnCurrentlySelectedNode, because OnExpandSubMenuActionClicked needs it after this
// method has returned.
void KDNQueryDialog::OnDlgMultiListContext(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnDlgMultiListContext");
  CATDialog* pMenu = m_pDlgMultiListContextMenu;
  if (!pMenu && m_pVisibleDialogElements) pMenu = m_pVisibleDialogElements->m__pContextMenu;
  // The entries of an earlier click never show again, also when this click
  // offers no menu.
  if (pMenu) ClearMenuItems(pMenu);
  // This check comes after the clearing, so a right click during a running action finds an empty
  // menu instead of entries made for another node.
  if (RefuseWhileBusy("KDNQueryDialog::OnDlgMultiListContext")) return;
  CATTry {
    CATDlgMultiList* pList = nullptr;
    if (FAILED(GetActiveDlgMultiListPtr(&pList))) {
      // The failed call leaves its error behind as the last error; it is dropped because having no
      // list is a normal way out here.
      CATError::CATCleanLastError();
      KDN_TRACE("no active result list");
      return;
    }
    if (!pMenu) return;
    const int iLine = pList->GetContextualLine();
    if (iLine < 0) return;
    CATBaseUnknown_var spLineNode;
    {
      // Only the clicked line's node is kept: what follows may change the lists.
      const CATListValCATBaseUnknown_var& Nodes = GetActiveRepNodeList();
      if (iLine >= Nodes.Size()) {
        KDN_TRACE("line ", iLine, " has no node");
        return;
      }
      spLineNode = Nodes[iLine + 1];
    }
    // A right click on a line that is not selected selects it alone.
    if (!pList->IsSelected(iLine)) pList->SetSelect(&iLine, 1, 0);
    CATListValCATBaseUnknown_var SelectedNodes;
    const bool bMultiple = pList->GetSelectCount() > 1;
    if (bMultiple) KDN_CHECK_HR_THROW(GetSelectedRepNodes(&SelectedNodes, false), "GetSelectedRepNodes");
    m_spIRepNodeOnCurrentlySelectedNode = KDNIRepNode_var(spLineNode);
    KDN_CHECK_VAR_THROW(m_spIRepNodeOnCurrentlySelectedNode);

    CATListValKDNContextMenuInfo MenuInfos, ExpandInfos;
    KDNContextMenuInfo SubMenuHead;
    KDN_CHECK_HR_TRACE(KDNRepTreeUtil::GetContextMenuInfoLists(m_spIRepNodeOnCurrentlySelectedNode, SelectedNodes,
                                                               &MenuInfos, &SubMenuHead, &ExpandInfos),
                       "KDNRepTreeUtil::GetContextMenuInfoLists");
    CATError::CATCleanLastError();
    auto AddAction = [this](CATDialog* pParent, const KDNContextMenuInfo& Info, CATCommandMethod pMethod,
                            CATCommandClientData pData) {
      // No pointer to the item is kept: it hangs under pParent, and ClearMenuItems takes it out
      // through the menu.
      CATDlgPushItem* pItem = new CATDlgPushItem(pParent, QdMenuName(Info.InternalName));
      pItem->SetTitle(Info.DisplayName);
      if (Info.IconName != "") pItem->SetIconName(QdMenuName(Info.IconName));
      // An entry that is switched off stays in the menu, greyed out.
      pItem->SetSensitivity(Info.VisibilityState ? CATDlgEnable : CATDlgDisable);
      // The callback's number is kept for ClearMenuItems. pData is a bare pointer, so what it
      // points to has to live as long as the callback; that is why callers pass pointers into
      // m_MenuItemNames or m_MenuExpandInfos.
      m_MenuCallbacks.push_back(AddAnalyseNotificationCB(pItem, pItem->GetMenuIActivateNotification(), pMethod, pData));
    };
    for (int i = 1; i <= MenuInfos.Size(); ++i) {
      const KDNContextMenuInfo& Info = MenuInfos[i];
      // For several lines this test comes before the type test, so the name alone decides.
      if (bMultiple && QdMenuSingleSelectOnly(Info.InternalName)) continue;
      if (Info.Type == KDN_CTXMNU_INFO_COMMAND) {
        // The string sits on the heap behind a unique_ptr, so its address stays the same when the
        // vector grows. A pointer to a string held directly in the vector would break at the next
        // push_back.
        m_MenuItemNames.push_back(std::make_unique<CATUnicodeString>(Info.InternalName));
        AddAction(pMenu, Info, (CATCommandMethod)&KDNQueryDialog::OnMenuActionItem, m_MenuItemNames.back().get());
      } else if (Info.Type == KDN_CTXMNU_INFO_SEPARATOR) {
        new CATDlgSeparatorItem(pMenu, QdMenuName(Info.InternalName));
      } else {
        KDN_TRACE("invalid type of context menu object !");
      }
    }
    if (ExpandInfos.Size() > 1) {
      // The count includes separators: one expand action plus one separator already makes a
      // sub-menu, while a single entry gets none.
      CATDlgSubMenu* pSubMenu = new CATDlgSubMenu(pMenu, "SubMenuId");
      pSubMenu->SetTitle(SubMenuHead.DisplayName);
      if (SubMenuHead.IconName != "") pSubMenu->SetIconName(QdMenuName(SubMenuHead.IconName));
      for (int i = 1; i <= ExpandInfos.Size(); ++i) {
        const KDNContextMenuInfo& Info = ExpandInfos[i];
        if (Info.Type == KDN_CTXMNU_INFO_EXPAND) {
          // Info refers into the local ExpandInfos, which is gone by the time the user clicks, so
          // the callback is given a copy that lives until the next ClearMenuItems.
          m_MenuExpandInfos.push_back(std::make_unique<KDNExpDlgRelExpandInfo>(Info.ExpandInfo));
          AddAction(pSubMenu, Info, (CATCommandMethod)&KDNQueryDialog::OnExpandSubMenuActionClicked,
                    m_MenuExpandInfos.back().get());
        } else if (Info.Type == KDN_CTXMNU_INFO_SEPARATOR) {
          new CATDlgSeparatorItem(pSubMenu, QdMenuName(Info.InternalName));
        }
      }
    } else {
      KDN_TRACE("no expand sub-menu: ", ExpandInfos.Size(), " expand entries");
    }

    // The custom actions of the class marked for the query dialog.
    CATTry {
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR_THROW(m_spIRepNodeOnCurrentlySelectedNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "GetPdmNode");
      KDN_CHECK_VAR_THROW(spIPdmNode);
      KDNSchemaNode* pSchemaNode = nullptr;
      KDN_CHECK_HR_THROW(spIPdmNode->GetSchemaNodePtr(&pSchemaNode), "spIPdmNode->GetSchemaNodePtr");
      KDN_CHECK_ASSERT_THROW(pSchemaNode != NULL);
      CATListValCATUnicodeString Names, UsedIn;
      KDN_CHECK_HR_THROW(pSchemaNode->GetCustomContextActionInfo(&Names, &UsedIn, nullptr, nullptr, nullptr, nullptr),
                         "GetCustomContextActionInfo");
      CATDlgSubMenu* pCustomMenu = nullptr;
      for (int i = 1; i <= Names.Size() && i <= UsedIn.Size(); ++i) {
        // Names[i] and UsedIn[i] belong together. The mark may stand anywhere in the text, also
        // among other words.
        if (UsedIn[i].SearchSubString("QueryDialog") < 0) continue;
        // The sub-menu is made at the first marked action, so a class without one shows no empty
        // sub-menu.
        if (!pCustomMenu) {
          pCustomMenu = new CATDlgSubMenu(pMenu, "SubMenu2Id");
          pCustomMenu->SetTitle(CATMsgCatalog::BuildMessage("KDNCtxCusActionCmdHdr",
                                                            "KDNCtxCusActionCmdHdr.KDNPdmWksCtxCusActionCmdHdr.Title"));
        }
        CATDlgPushItem* pItem = new CATDlgPushItem(pCustomMenu, QdMenuName(Names[i]));
        CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(Names[i], TRUE);
        // Without a translated text in the schema the action shows its internal name. The callback
        // gets the internal name in both cases.
        pItem->SetTitle(usTitle == "" ? Names[i] : usTitle);
        m_MenuItemNames.push_back(std::make_unique<CATUnicodeString>(Names[i]));
        m_MenuCallbacks.push_back(AddAnalyseNotificationCB(
            pItem, pItem->GetMenuIActivateNotification(),
            (CATCommandMethod)&KDNQueryDialog::OnCallCustomServerMethodClicked, m_MenuItemNames.back().get()));
      }
    }
    CATCatch(CATError, pError) {
      // A failure here costs the custom actions but not the entries added above. The error ends
      // here and does not reach the outer catch.
      KDN_TRACE("caught error '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
      if (pError) pError->Release();
      CATError::CATCleanLastError();
    }
    CATEndTry;
  }
  CATCatch(CATError, pError) {
    KDNIPdmNode_var spIPdmNode;
    // A node that no longer has a PDM node explains the failure: its line is taken off the list
    // and the user gets no error. For a node that still has one, the failure goes to
    // EndAfterFailure.
    if (!!m_spIRepNodeOnCurrentlySelectedNode &&
        (FAILED(m_spIRepNodeOnCurrentlySelectedNode->GetPdmNode(&spIPdmNode, FALSE, nullptr)) || !spIPdmNode)) {
      CATError::CATCleanLastError();
      KDN_TRACE("m_spIRepNodeOnCurrentlySelectedNode '", KDNTraceUtil::GetNodeString(m_spIRepNodeOnCurrentlySelectedNode),
                "' has no PDM node !");
      // No new sort is asked for, since taking one line out leaves the others in their order.
      CATListValCATBaseUnknown_var Gone;
      Gone.Append(m_spIRepNodeOnCurrentlySelectedNode);
      KDN_CHECK_HR_TRACE(RemoveLinesFromActiveList(Gone, false), "RemoveLinesFromActiveList");
    } else if (!!m_spIRepNodeOnCurrentlySelectedNode) {
      EndAfterFailure(pError, __FILE__, __LINE__);
    }
    if (pError) pError->Release();
  }
  CATEndTry;
}

void KDNQueryDialog::OnMenuActionItem(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) {
  const CATUnicodeString* pusName = static_cast<const CATUnicodeString*>(iData);
  if (!pusName) return;
  // The stored name goes with the next ClearMenuItems, so the action gets its own heap copy, as
  // SelectionProcess also hands over. It is not deleted here.
  OnContextMenuActionClicked(iSender, iNotification, new CATUnicodeString(*pusName));
}

void KDNQueryDialog::OnExpandSubMenuActionClicked(CATCommand*, CATNotification*, CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnExpandSubMenuActionClicked");
  if (RefuseWhileBusy("KDNQueryDialog::OnExpandSubMenuActionClicked")) return;
  // The pointer was registered in OnDlgMultiListContext and belongs to m_MenuExpandInfos. The code
  // below works on a copy, so marking it as run from the query dialog leaves the menu's entry
  // unchanged. Args points to that local copy, which ends with the try block.
  const KDNExpDlgRelExpandInfo* pMenuInfo = static_cast<const KDNExpDlgRelExpandInfo*>(iData);
  if (!pMenuInfo) return;
  CATTry {
    KDNExpDlgRelExpandInfo ExpandInfo(*pMenuInfo);
    ExpandInfo.SetExecutedFromQueryDialog();
    KDN_CHECK_VAR_THROW(m_spIRepNodeOnCurrentlySelectedNode);
    KDNGlobVarsUtil::SetExpandSourceRepNode(m_spIRepNodeOnCurrentlySelectedNode);
    KDNCmdCreationArgs Args;
    Args.usAction = "Expand";
    Args.spRepNode = m_spIRepNodeOnCurrentlySelectedNode;
    Args.pExpandInfo = &ExpandInfo;
    CreateActionCommand("KDNExpandCmd", Args);
  }
  CATCatch(CATError, pError) {
    EndAfterFailure(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}
