// What is left over on either side once a rep node's children and its
// product's children are matched: PDM structure relations without a CATIA
// child are brought into CATIA (or, when CAD is master, only registered), CATIA
// children without a relation are set aside for the next update, and the
// auxiliary CATIA files of a part are attached.

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNILinkToPsn.h"
#include "KDNILoadCtx.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtilChildIndex.h"
#include "KDNSyncUtilLocal.h"
#include "KDNSyncUtilRelation.h"
#include "KDNTraceUtil.h"

namespace {

// A schema setting that is on: present and "true" in any letter case.
bool KDNSyncSettingIsOn(const char* pcSettingName) {
  // The setting must both exist and match: a missing setting counts as off, and so does a value
  // such as "1" or "yes". Compare is not used like strcmp here, where zero would mean equal; a
  // result above zero is taken as the match.
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcSettingName, &usValue) && usValue.Compare("true") > 0;
}

// One PDM instance name of a relation on the road where CAD is master: CATIA
// is not changed; an instance the parent lacks is registered for the update.
HRESULT KDNSyncCadMasterInstance(KDNILoadCtx_var* pspILoadCtx, const KDNIPdmNode_var& spIPdmNodeOnRelation,
                                 const KDNIPdmRelNode_var& spIPdmRelNode, const KDNIPdmObjNode_var& spIPdmObjNodeOnChild,
                                 const CATIProduct_var& spIProductOnParent, const KDNSyncUtilChildIndex& Children,
                                 const CATUnicodeString& usPdmInstanceName, int iPosition) {
  // The scope carries the name of the calling method, so traces from this helper appear under
  // ProcessSurplusProdStrucKdnNodes.
  KDN_DEBUG_SCOPE("KDNSyncUtil::ProcessSurplusProdStrucKdnNodes");
  // A relation may hold an instance without a name. It then gets the relation's PDM key followed
  // directly by its position in the name list: key "R7" at position 2 gives "R72". The same key
  // and position give the same name again, so a later run can find the instance under it.
  // Renumbering the positions would break that.
  CATUnicodeString usInstanceName = usPdmInstanceName;
  if (usInstanceName.IsNull()) {
    CATUnicodeString usPosition;
    usPosition.BuildFromNum(iPosition);
    usInstanceName = spIPdmNodeOnRelation->GetPdmKey() + usPosition;
    const CATUnicodeString usParentPartNumber = spIProductOnParent->GetPartNumber();
    const KDNIPsnNode_var spIPsnNodeOnParent(spIProductOnParent);
    KDN_CHECK_VAR(spIPsnNodeOnParent);
    CATUnicodeString usParentType;
    HRESULT hr = spIPsnNodeOnParent->GetPsnNodeType(&usParentType, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNIPsnNode::GetPsnNodeType");
    // Reached just for unnamed instances. A parent that is not a CATProduct cannot take the child,
    // so the user gets a warning and nothing is registered for this instance.
    if (usParentType != usCATPRODUCT) {
      const KDNILinkToKdn_var spILinkToKdnOnParent(spIProductOnParent);
      KDN_CHECK_VAR(spILinkToKdnOnParent);
      CATBoolean bExists = FALSE;
      KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
      hr = spILinkToKdnOnParent->CorrespondingPdmNodesExist(&bExists, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPart,
                                                            &spIPdmObjNodeOnFile);
      KDN_CHECK_HR(hr, "KDNILinkToKdn::CorrespondingPdmNodesExist");
      // Picks what the warning calls the parent: the PDM part node if there is one, else the PDM
      // file node, else the CATIA product itself. The label therefore stays usable when the parent
      // has no PDM counterpart.
      CATBaseUnknown_var spParentLabelNode = spIProductOnParent;
      if (bExists && !!spIPdmObjNodeOnPart)
        spParentLabelNode = spIPdmObjNodeOnPart;
      else if (bExists && !!spIPdmObjNodeOnFile)
        spParentLabelNode = spIPdmObjNodeOnFile;
      const CATUnicodeString usWarning = KDNTraceUtil::GetNodeString(spIPdmObjNodeOnChild, 1, 1, 0, 0) +
                                         " not allowed as child of " +
                                         KDNTraceUtil::GetNodeString(spParentLabelNode, 1, 1, 0, 0) +
                                         " ... ignore child";
      hr = KDNGlobVarsUtil::AddWarningToInfoListDialog(usWarning);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddWarningToInfoListDialog");
      // A refused child is reported as success, so the caller carries on with the remaining
      // instance names and relations.
      KDN_RETURN_OK;
    }
    KDN_CHECK_ASSERT(!usParentPartNumber.IsNull());
    // The made-up name is noted for writing at the update before the lookup below, so this also
    // happens when the parent already has a child of that name. Names that came from PDM skip this
    // step.
    hr = g_KDNLoadManager.SetWriteInstanceNameAtUpdate(usParentPartNumber, usInstanceName, usInstanceName, TRUE);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.SetWriteInstanceNameAtUpdate");
  }

  // A result above zero means the parent already has an instance of this name, so there is nothing
  // to register.
  if (Children.Find(usInstanceName) > 0) KDN_RETURN_OK;

  const CATUnicodeString usParentPartNumber = spIProductOnParent->GetPartNumber();
  KDN_CHECK_ASSERT(!usParentPartNumber.IsNull());
  // FALSE lifts the ignore mark for this instance, the opposite of the TRUE that
  // ProcessSurplusMainPsnNodes sets on CATIA children without a relation. The relation is then
  // registered under the same part number and instance name, so the two calls must keep using
  // identical keys.
  HRESULT hr = g_KDNLoadManager.SetIgnoreAtUpdateInst(usParentPartNumber, usInstanceName, usInstanceName, FALSE);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.SetIgnoreAtUpdateInst");
  hr = g_KDNLoadManager.AddStructurePdmRelation(spIPdmRelNode, usParentPartNumber, usInstanceName, usInstanceName);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.AddStructurePdmRelation");
  // The load context is optional: both a NULL pointer and an empty handle are accepted, and the
  // name is then simply not added to the known instances.
  if (KDNSyncSettingIsOn("CadMasterAddUnknownInstanceNames") && pspILoadCtx && !!*pspILoadCtx) {
    KDN_TRACE("adding instance name '", usParentPartNumber, "' / '", usInstanceName, "'");
    hr = (*pspILoadCtx)->AddAdditionalKnownInstance(usParentPartNumber, usInstanceName);
    KDN_CHECK_HR(hr, "KDNILoadCtx::AddAdditionalKnownInstance");
  }
  KDN_RETURN_OK;
}

}  // namespace

// Handles each surplus relation in one of two ways: SynchronizeNewKdnNode attaches it in CATIA, or
// KDNSyncCadMasterInstance registers its instance names and leaves CATIA alone. The choice is made
// per relation, so one call can do both. *pbInstanceAdded is raised here but never cleared, so the
// caller must initialise it; with an empty list it stays as it was.
HRESULT KDNSyncUtil::ProcessSurplusProdStrucKdnNodes(
    KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt, CATHashTabKDNHashTableStringValue* pNonBomHt,
    KDNIRepNode_var* pspIRepNodeOnParentKdnNode, CATIProduct_var* pspIProductOnParentPsnNode,
    CATListValCATBaseUnknown_var* pSurplusKdnNodes, unsigned char bAddChildren, unsigned char* pbResetBrokenLinksCalled,
    const unsigned char& bAddTemporary, const CATUnicodeString& usTempNamePrefix, unsigned char* pbInstanceAdded,
    const unsigned char& bBomMode, KDNContextProcess eContextProcess) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ProcessSurplusProdStrucKdnNodes");
  KDN_CHECK_ASSERT(pspIRepNodeOnParentKdnNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnParentKdnNode);
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnParentPsnNode);
  KDN_CHECK_ASSERT(pSurplusKdnNodes != NULL);
  KDN_CHECK_ASSERT(pbResetBrokenLinksCalled != NULL);
  KDN_CHECK_ASSERT(pbInstanceAdded != NULL);

  // The parent's children are read once; the instances the new-node
  // synchronisation adds are taken in from its records.
  KDNSyncUtilChildIndex Children;
  Children.Publish();
  // bRefresh says the child lists may be stale, bRead that a full read has been done. They start
  // as TRUE and false, so the first relation that needs the lists triggers the read, and none
  // takes place when bAddChildren is off.
  unsigned char bRefresh = TRUE;
  bool bRead = false;
  if (pSurplusKdnNodes->Size() == 0) KDN_RETURN_OK;

  for (int i = 1; i <= pSurplusKdnNodes->Size(); i++) {
    KDNIRepNode_var spIRepNodeOnRelation((*pSurplusKdnNodes)[i]);
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    KDNIPdmNode_var spIPdmNodeOnRelation;
    KDNIPdmRelNode_var spIPdmRelNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnChild;
    HRESULT hr =
        KDNSyncUtilRelation::Read(spIRepNodeOnRelation, &spIPdmNodeOnRelation, &spIPdmRelNode, &spIPdmObjNodeOnChild);
    if (FAILED(hr)) return hr;
    // Without bAddChildren the relations are still read, so an unreadable one ends the call with
    // its error, but nothing is attached or registered.
    if (!bAddChildren) continue;

    if (bRefresh) {
      // On the first pass bRead is false and the full read runs without asking TakeRecords. On
      // later passes the recorded additions are tried first, and the children are read again only
      // if TakeRecords returns false. Reindex must follow a full read, because the lists were
      // filled from outside the index and Find would otherwise work on the old contents.
      if (!bRead || !Children.TakeRecords()) {
        hr = GetDirectChildrenAndInstanceNames(*pspIProductOnParentPsnNode, &Children.Children, &Children.Names,
                                               &Children.ShortNames);
        KDN_CHECK_HR(hr, "KDNSyncUtil::GetDirectChildrenAndInstanceNames");
        Children.Reindex();
        bRead = true;
      }
      // Lowered before the synchronisation below, which receives its address and can raise it
      // again for the next relation.
      bRefresh = FALSE;
    }

    const KDNIPdmNode_var spIPdmNodeOnChild(spIPdmObjNodeOnChild);
    // Attaching applies to temporary loads and whenever CAD is not master. With CAD as master it
    // still applies to a child owned by an external authoring tool, provided the CAD owner check
    // is on. For example, with CAD as master, a non-temporary load and the check on, an external
    // child is attached while any other is only registered. A child without a PDM node handle
    // counts as not external.
    const bool bAttach = bAddTemporary || !KDNPdmSessionUtil::UseCadIsMaster() ||
                         (KDNSchemaUtil::CheckForCadOwner() && !!spIPdmNodeOnChild &&
                          spIPdmNodeOnChild->BelongsToExternalAuthoringTool());
    if (bAttach) {
      CATListValCATUnicodeString KeptInstanceNames, AddedInstanceNames;
      hr = SynchronizeNewKdnNode(pspILoadCtx, pBomHt, pNonBomHt, &spIRepNodeOnRelation, pspIProductOnParentPsnNode,
                                 pbResetBrokenLinksCalled, &KeptInstanceNames, &AddedInstanceNames, bAddTemporary,
                                 usTempNamePrefix, bBomMode, eContextProcess, Children.Children, Children.Names,
                                 Children.ShortNames, &bRefresh);
      // A structure too deep or with a cycle below the new instance ends the
      // synchronisation; other failures leave the rest to go on.
      if (KDNSyncUtilLocal::EndsTheWalk(hr)) return hr;
      if (FAILED(hr)) {
        KDN_TRACE("SynchronizeNewKdnNode !");
        // The error is dropped so that it does not linger while the next relation is handled; one
        // failed child does not stop its siblings.
        KDNErrorUtil::ForgetError(hr);
        // What it changed before it failed is not all recorded.
        if (bRefresh) Children.MarkOutOfDate();
        continue;
      }
      // Temporary instances are not reported to the caller as added, and neither is a
      // synchronisation that produced no new names.
      if (!bAddTemporary && AddedInstanceNames.Size() > 0) *pbInstanceAdded = TRUE;
      continue;
    }

    CATListValCATUnicodeString InstanceNames;
    hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNodeOnRelation, &InstanceNames);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
    // k is both the list index and the position used to build a name for an unnamed entry, so it
    // has to start at 1 and follow the list order. Unlike a failed attachment above, a failure
    // here ends the whole call.
    for (int k = 1; k <= InstanceNames.Size(); k++) {
      hr = KDNSyncCadMasterInstance(pspILoadCtx, spIPdmNodeOnRelation, spIPdmRelNode, spIPdmObjNodeOnChild,
                                    *pspIProductOnParentPsnNode, Children, InstanceNames[k], k);
      if (FAILED(hr)) return hr;
    }
  }
  KDN_RETURN_OK;
}

// Marks CATIA children that have no PDM relation so that the next update passes over them; the
// children themselves stay in the product. Errors on a single child are traced and forgotten, so
// one bad child does not leave the others unmarked. The rep node is only checked for validity.
HRESULT KDNSyncUtil::ProcessSurplusMainPsnNodes(KDNIRepNode_var* pspIRepNodeOnParentKdnNode,
                                                CATIProduct_var* pspIProductOnParentPsnNode,
                                                CATListValCATBaseUnknown_var* pSurplusPsnNodes) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ProcessSurplusMainPsnNodes");
  KDN_CHECK_ASSERT(pspIRepNodeOnParentKdnNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnParentKdnNode);
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnParentPsnNode);
  KDN_CHECK_ASSERT(pSurplusPsnNodes != NULL);

  unsigned char bActivateDeactivate = FALSE, bHideShow = FALSE;
  HRESULT hr = GetLoadStructureSettings(&bActivateDeactivate, &bHideShow);
  KDN_CHECK_HR(hr, "KDNSyncUtil::GetLoadStructureSettings");
  // Despite its name, switching this setting on adds work: the child's reference is then marked to
  // be ignored as well as its instance.
  const bool bIgnoreReferences = KDNSyncSettingIsOn("DisableIgnoreAtUpdateRefFixAtLoad");
  const KDNIPsnNode_var spIPsnNodeOnParent(*pspIProductOnParentPsnNode);
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  const unsigned char bDeleteNotLoadedInstances = KDNPdmSessionUtil::DeleteNotLoadedInstances();

  for (int i = 1; i <= pSurplusPsnNodes->Size(); i++) {
    CATIProduct_var spIProductOnChild((*pSurplusPsnNodes)[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    hr = g_KDNLoadManager.SetIgnoreAtUpdateInst(spIProductOnChild, TRUE);
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.SetIgnoreAtUpdateInst");
    KDNErrorUtil::ForgetError(hr);
    // The surplus name is noted on the parent only when instances that were not loaded are to be
    // deleted.
    if (bDeleteNotLoadedInstances) {
      CATUnicodeString usInstanceName;
      hr = KDNPsnTreeUtil::GetInstanceAttributes(spIProductOnChild, NULL, &usInstanceName, NULL, NULL);
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetInstanceAttributes");
      KDNErrorUtil::ForgetError(hr);
      hr = spIPsnNodeOnParent->AddLoadedSurplusInstanceName(usInstanceName);
      KDN_CHECK_HR_TRACE(hr, "KDNIPsnNode::AddLoadedSurplusInstanceName");
      KDNErrorUtil::ForgetError(hr);
    }
    if (bIgnoreReferences) {
      hr = g_KDNLoadManager.SetIgnoreAtUpdateRef(spIProductOnChild, TRUE, FALSE, FALSE);
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.SetIgnoreAtUpdateRef");
      KDNErrorUtil::ForgetError(hr);
    }
    // FALSE marks the child as not loaded, where ProcessSurplusCatiaFileKdnNodes passes TRUE for
    // the files it attaches.
    KDNSyncUtilLocal::SetLoadFlags(&spIProductOnChild, FALSE, bActivateDeactivate, bHideShow);
  }
  KDN_RETURN_OK;
}

// Attaches each remaining CATIA file of a part as a child product and registers it as an auxiliary
// file. Drawings, files that are not CATIA files and files of the default 2D rep type are passed
// over. A file that cannot be attached is skipped, but an error after its attachment ends the
// call, leaving that product in place and later files unprocessed.
HRESULT KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes(KDNILoadCtx_var* pspILoadCtx, unsigned char bAddTemporary,
                                                     const CATUnicodeString& usTempNamePrefix,
                                                     KDNIRepNode_var* pspIRepNodeOnParentKdnNode,
                                                     CATIProduct_var* pspIProductOnParentPsnNode,
                                                     CATListValCATBaseUnknown_var* pSurplusCatiaFileKdnNodes) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes");
  KDN_CHECK_ASSERT(pspIRepNodeOnParentKdnNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnParentKdnNode);
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnParentPsnNode);
  KDN_CHECK_ASSERT(pSurplusCatiaFileKdnNodes != NULL);

  unsigned char bActivateDeactivate = FALSE, bHideShow = FALSE;
  HRESULT hr = GetLoadStructureSettings(&bActivateDeactivate, &bHideShow);
  KDN_CHECK_HR(hr, "KDNSyncUtil::GetLoadStructureSettings");
  if (pSurplusCatiaFileKdnNodes->Size() == 0) KDN_RETURN_OK;

  CATUnicodeString usRepTypeAttribute, usDefault3DRepType, usThird, usDefault2DRepType;
  // The names are tested only after the call has filled them, so the order of the conditions
  // matters. Both must be non-empty: with an empty default 2D type, a file without a rep type
  // would compare equal and be skipped.
  const bool bRepTypes =
      KDNPdmSessionUtil::UsePartCadFilterAttributes(&usRepTypeAttribute, &usDefault3DRepType, &usThird,
                                                    &usDefault2DRepType) &&
      !usRepTypeAttribute.IsNull() && !usDefault2DRepType.IsNull();

  for (int i = 1; i <= pSurplusCatiaFileKdnNodes->Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnFile((*pSurplusCatiaFileKdnNodes)[i]);
    KDN_CHECK_VAR(spIRepNodeOnFile);
    KDNIRepNode_var spIRepNodeOnParentObject;
    hr = spIRepNodeOnFile->GetParentObject(&spIRepNodeOnParentObject, NULL);
    KDN_CHECK_HR(hr, "KDNIRepNode::GetParentObject");
    KDN_CHECK_VAR(spIRepNodeOnParentObject);

    // The file hangs below the parent object's product when it has one.
    CATIProduct_var spIProductOnParent = *pspIProductOnParentPsnNode;
    const KDNILinkToPsn_var spILinkToPsn(spIRepNodeOnParentObject);
    if (!!spILinkToPsn) {
      CATBoolean bExists = FALSE;
      CATIProduct_var spIProductOnObject;
      hr = spILinkToPsn->CorrespondingPsnNodeExists(&bExists, &spIProductOnObject);
      KDN_CHECK_HR(hr, "KDNILinkToPsn::CorrespondingPsnNodeExists");
      if (bExists && !!spIProductOnObject) spIProductOnParent = spIProductOnObject;
    }

    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = spIRepNodeOnFile->GetPdmNode(&spIPdmNodeOnFile, TRUE, NULL);
    KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
    unsigned char bIsCatiaFile = FALSE;
    CATUnicodeString usDocType;
    hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnFile, &bIsCatiaFile, NULL, &usDocType);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");

    bool bDefault2DRep = false;
    if (bRepTypes && !!spIPdmNodeOnFile) {
      CATUnicodeString usRepType;
      hr = spIPdmNodeOnFile->GetStringAttributeValue(usRepTypeAttribute, &usRepType);
      KDN_CHECK_HR_TRACE(hr, "KDNIPdmNode::GetStringAttributeValue");
      // If the attribute cannot be read, the file is still considered and is judged by its
      // document type alone, unless the value matches the default 2D type.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("surplus file node:'", KDNTraceUtil::GetNodeString(spIPdmNodeOnFile), "' ", usRepTypeAttribute, ":'",
                usRepType, "' default 2D rep type:'", usDefault2DRepType, "'");
      if (usRepType == usDefault2DRepType) {
        KDN_TRACE("default 2D rep type");
        bDefault2DRep = true;
      }
    }
    if (!bIsCatiaFile || usDocType == usCATDRAWING || bDefault2DRep) continue;

    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    CATIProduct_var spIProductOnNewChild;
    unsigned char bTemporary = bAddTemporary;
    hr = AttachV5Node(spIRepNodeOnFile, bTemporary, usTempNamePrefix, &spIProductOnParent, &spIProductOnNewChild, NULL,
                      CATUnicodeString());
    if (FAILED(hr)) {
      KDN_TRACE("AttachV5Node !");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    const KDNIPsnNode_var spIPsnNodeOnNewChild(spIProductOnNewChild);
    KDN_CHECK_VAR(spIPsnNodeOnNewChild);
    hr = spIPsnNodeOnNewChild->SetReferenceCatiaAttrsChecked(TRUE);
    KDN_CHECK_HR(hr, "KDNIPsnNode::SetReferenceCatiaAttrsChecked");
    hr = CheckCatiaReferenceProperties(spIPdmNodeOnFile, &spIProductOnNewChild);
    KDN_CHECK_HR(hr, "KDNSyncUtil::CheckCatiaReferenceProperties");
    // The file is registered with the load manager as a PDM item first and then flagged as
    // auxiliary, both through the product that AttachV5Node returned.
    hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnFile, &spIProductOnNewChild, CATUnicodeString(),
                                              KDNIPdmNode_var(), pspILoadCtx);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
    hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnNewChild, TRUE, CATUnicodeString(), FALSE);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    KDNSyncUtilLocal::SetLoadFlags(&spIProductOnNewChild, TRUE, bActivateDeactivate, bHideShow);
  }
  KDN_RETURN_OK;
}
