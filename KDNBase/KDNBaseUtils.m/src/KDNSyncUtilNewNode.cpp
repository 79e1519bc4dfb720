// Bringing a PDM structure relation that has no CATIA instance into CATIA:
// for each instance name PDM records, an instance of the right document type
// is kept, replaced or attached under the parent; an attached or replaced one
// is named, linked and synchronised below inside the context "newKdnNode".

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtilChildIndex.h"
#include "KDNSyncUtilRelation.h"
#include "KDNTraceUtil.h"

namespace {

// The document type an instance of a CATIA file of that class must have
// (empty: none is asked for).
CATUnicodeString KDNSyncTargetDocType(KDNCatiaFileClass FileClass, unsigned char bBomMode) {
  switch (FileClass) {
    case KDN_CATIAFILECLASS_CATPRODUCT:
      return usCATPRODUCT;
    case KDN_CATIAFILECLASS_CATPART:
      return usCATPART;
    case KDN_CATIAFILECLASS_RVQARCHIVE:
      // In BOM mode the empty result lets an existing instance stay whatever its type is; outside
      // it, an instance of another type is replaced.
      return bBomMode ? CATUnicodeString() : usRVQARCHIVE;
    case KDN_CATIAFILECLASS_CGR:
      return usCGR;
    case KDN_CATIAFILECLASS_V4MODEL:
      return usV4MODEL;
    case KDN_CATIAFILECLASS_GENERICSHAPE1:
      return usGENERICSHAPE_1;
    case KDN_CATIAFILECLASS_GENERICSHAPE2:
      return usGENERICSHAPE_2;
    case KDN_CATIAFILECLASS_GENERICSHAPE3:
      return usGENERICSHAPE_3;
    case KDN_CATIAFILECLASS_GENERICSHAPE4:
      return usGENERICSHAPE_4;
    case KDN_CATIAFILECLASS_GENERICSHAPE5:
      return usGENERICSHAPE_5;
    default:
      // KDN_CATIAFILECLASS_INVALID has no case of its own and ends here too, so an unknown class
      // does not force a replacement.
      return CATUnicodeString();
  }
}

// Asks the PDM graph whether the object is a CATIA file and turns its file class into a document
// type. An object that is no CATIA file gives an empty target and success, so the caller has to
// treat empty as a valid answer.
HRESULT KDNSyncFileClassTarget(const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char bBomMode,
                               CATUnicodeString* pusTarget) {
  // The scope bears the name of the calling method, not of this helper.
  KDN_DEBUG_SCOPE("KDNSyncUtil::SynchronizeNewKdnNode");
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass FileClass = KDN_CATIAFILECLASS_INVALID;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, NULL, &FileClass);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  *pusTarget = bIsCatiaFileNode ? KDNSyncTargetDocType(FileClass, bBomMode) : CATUnicodeString();
  KDN_RETURN_OK;
}

// Keeps "newKdnNode" pushed while it lives: Pop() takes it off and says
// what came off; an exit without Pop() (a throw) takes it off as well.
class KDNSyncNewNodeContext {
 public:
  // The flag follows the result of the push. After a failed push the destructor must not pop, or
  // it would take off a context that somebody else pushed.
  HRESULT Push() {
    const HRESULT hr = KDNGlobVarsUtil::PushSynchronizeContext(usNEW_KDN_NODE);
    m_bPushed = SUCCEEDED(hr);
    return hr;
  }
  // The flag is cleared before the call, so a pop that fails is not tried a second time by the
  // destructor.
  HRESULT Pop(CATUnicodeString* pusPopped) {
    m_bPushed = false;
    return KDNGlobVarsUtil::PopSynchronizeContext(pusPopped);
  }
  // A destructor has no way to return a result, so the error of this pop is dropped. After a
  // regular Pop() there is nothing left to do.
  ~KDNSyncNewNodeContext() {
    if (!m_bPushed) return;
    CATUnicodeString usPopped;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
  }

 private:
  // True between a successful Push() and the Pop() that belongs to it; the destructor acts on this
  // alone.
  bool m_bPushed = false;
};

}  // namespace

// Handles one instance name per loop pass: find the target type, look the name up among the
// parent's children, then keep, replace or attach, and for the last two go on to name, record,
// link and synchronise. The two name lists may be NULL; the relation node, the parent product and
// the refresh flag may not. A failure returns at once and undoes nothing, so instances attached
// for earlier names remain, and their names are already in the lists.
HRESULT KDNSyncUtil::SynchronizeNewKdnNode(
    KDNILoadCtx_var* pspILoadCtx, CATHashTabKDNHashTableStringValue* pBomHt, CATHashTabKDNHashTableStringValue* pNonBomHt,
    KDNIRepNode_var* pspIRepNodeOnKdnRelationNode, CATIProduct_var* pspIProductOnParentPsnNode,
    unsigned char* pbResetBrokenLinksCalled, CATListValCATUnicodeString* pKeptInstanceNames,
    CATListValCATUnicodeString* pAddedInstanceNames, const unsigned char& bAddTemporary,
    const CATUnicodeString& usTempNamePrefix, const unsigned char& bBomMode, KDNContextProcess eContextProcess,
    const CATListValCATBaseUnknown_var& DirectChildren, const CATListValCATUnicodeString& DirectChildInstanceNames,
    const CATListValCATUnicodeString& DirectChildShortInstanceNames, unsigned char* pbRefreshExistingChildInformation) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SynchronizeNewKdnNode");
  KDN_CHECK_ASSERT(pspIRepNodeOnKdnRelationNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnKdnRelationNode);
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnParentPsnNode);
  KDN_CHECK_ASSERT(pbRefreshExistingChildInformation != NULL);
  // Results of an earlier call are dropped before the first step that can fail on PDM data, so
  // after such a failure the caller does not read old names.
  if (pKeptInstanceNames) pKeptInstanceNames->RemoveAll();
  if (pAddedInstanceNames) pAddedInstanceNames->RemoveAll();
  *pbRefreshExistingChildInformation = FALSE;

  // This is a reference to the caller's handle, not a copy. The link and synchronise calls below
  // get a pointer to the same handle, so a change they made to it would be seen by the next pass.
  const KDNIRepNode_var& spIRepNodeOnRelation = *pspIRepNodeOnKdnRelationNode;
  KDNIPdmNode_var spIPdmNodeOnRelation;
  KDNIPdmRelNode_var spIPdmRelNode;
  KDNIPdmObjNode_var spIPdmObjNodeOnChild;
  HRESULT hr =
      KDNSyncUtilRelation::Read(spIRepNodeOnRelation, &spIPdmNodeOnRelation, &spIPdmRelNode, &spIPdmObjNodeOnChild);
  if (FAILED(hr)) return hr;
  CATIProduct_var spIProductOnParent(*pspIProductOnParentPsnNode);
  KDN_CHECK_VAR(spIProductOnParent);

  CATListValCATUnicodeString InstanceNames;
  hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNodeOnRelation, &InstanceNames);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
  // A relation without recorded names still needs one instance. The empty entry makes the loop run
  // once, and the empty name later means that the name CATIA gave is taken over.
  if (InstanceNames.Size() == 0) InstanceNames.Append(CATUnicodeString());

  // The names are found through the caller's index when it keeps one, else
  // through one made here over its lists.
  KDNSyncUtilChildIndex* pChildren = KDNSyncUtilChildIndex::Of(DirectChildInstanceNames);
  // Declared outside the condition because pChildren may point to it until the loop ends.
  KDNSyncUtilChildIndex LocalChildren;
  // The lists are compared by address, not by content: an index found through the instance names
  // is used only if it was also built over these very child and short name lists. Otherwise its
  // positions could belong to other children.
  if (!pChildren || &pChildren->Children != &DirectChildren || &pChildren->ShortNames != &DirectChildShortInstanceNames) {
    LocalChildren.Assign(DirectChildren, DirectChildInstanceNames, DirectChildShortInstanceNames);
    pChildren = &LocalChildren;
  }

  for (int iName = 1; iName <= InstanceNames.Size(); iName++) {
    const CATUnicodeString usInstanceName = InstanceNames[iName];
    CATListValCATBaseUnknown_var ChildRepNodes;
    hr = spIRepNodeOnRelation->GetDirectChildren(&ChildRepNodes, FALSE);
    KDN_CHECK_HR(hr, "KDNIRepNode::GetDirectChildren");
    // A relation node stands for one child, so none or several is an error and not a case to
    // choose from.
    KDN_CHECK_ASSERT(ChildRepNodes.Size() == 1);
    KDNIRepNode_var spIRepNodeOnChild(ChildRepNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    unsigned char bIsCatiaFileNode = FALSE;
    hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnChild, &bIsCatiaFileNode);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");

    // The type comes from one of three sources: the child itself when it is a CATIA file, else its
    // main CATIA file, else the models that the schema allows for its part class.
    CATUnicodeString usTarget;
    if (bIsCatiaFileNode) {
      hr = KDNSyncFileClassTarget(spIPdmObjNodeOnChild, bBomMode, &usTarget);
      if (FAILED(hr)) return hr;
    } else {
      unsigned char bMainFileExists = FALSE;
      KDNIRepNode_var spIRepNodeOnMainFile;
      hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnChild, &bMainFileExists, &spIRepNodeOnMainFile,
                                                          NULL, NULL);
      // A failed lookup counts as no main file here, and the schema decides the type. The same
      // lookup is repeated below before an attach, and there a failure does end the method.
      if (SUCCEEDED(hr) && bMainFileExists && !!spIRepNodeOnMainFile) {
        KDNIPdmNode_var spIPdmNodeOnMainFile;
        hr = spIRepNodeOnMainFile->GetPdmNode(&spIPdmNodeOnMainFile, TRUE, NULL);
        KDN_CHECK_HR(hr, "KDNIRepNode::GetPdmNode");
        const KDNIPdmObjNode_var spIPdmObjNodeOnMainFile(spIPdmNodeOnMainFile);
        KDN_CHECK_VAR(spIPdmObjNodeOnMainFile);
        hr = KDNSyncFileClassTarget(spIPdmObjNodeOnMainFile, bBomMode, &usTarget);
        if (FAILED(hr)) return hr;
      } else {
        KDNErrorUtil::ForgetError(hr);
        hr = KDNSchemaUtil::GetFilteredModelsForPartClassInfo(spIPdmObjNodeOnChild, &usTarget);
        KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
      }
    }
    KDN_TRACE("instance name '", usInstanceName, "', target type '", usTarget, "'");

    CATIProduct_var spIProductOnNewChild;
    int iReplacedPosition = 0;
    KDNIRepNode_var spIRepNodeOnFile;
    // Positions count from 1, so a value of 0 or less means that no child bears this name.
    const int iPosition = pChildren->Find(usInstanceName);
    if (iPosition > 0) {
      const KDNIPsnNode_var spIPsnNodeOnExisting(pChildren->Children[iPosition]);
      KDN_CHECK_VAR(spIPsnNodeOnExisting);
      CATUnicodeString usExistingType;
      hr = spIPsnNodeOnExisting->GetPsnNodeType(&usExistingType, NULL, NULL, NULL);
      KDN_CHECK_HR(hr, "KDNIPsnNode::GetPsnNodeType");
      // An empty target type asks for no type: the instance stays.
      if (usTarget.IsNull() || usExistingType == usTarget) {
        // A kept instance leaves the pass here: it is neither renamed, linked nor synchronised by
        // this method, and it does not set the refresh flag.
        if (pKeptInstanceNames) pKeptInstanceNames->Append(usInstanceName);
        continue;
      }
      // The handle goes in with the existing instance and is read afterwards as the new child, so
      // the steps after the branch need not know whether it was replaced or attached.
      spIProductOnNewChild = pChildren->Children[iPosition];
      KDN_CHECK_VAR(spIProductOnNewChild);
      *pbRefreshExistingChildInformation = TRUE;
      CATUnicodeString usReplacedType;
      hr = ReplaceInstance(spIRepNodeOnChild, &spIProductOnNewChild, &usReplacedType, pbResetBrokenLinksCalled,
                           &usTarget);
      KDN_CHECK_HR(hr, "KDNSyncUtil::ReplaceInstance");
      // The position is kept for later, since the index is updated only after the instance has its
      // final name.
      iReplacedPosition = iPosition;
    } else {
      *pbRefreshExistingChildInformation = TRUE;
      unsigned char bMainFileExists = FALSE;
      KDNIRepNode_var spIRepNodeOnMainFile;
      if (!bIsCatiaFileNode) {
        hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNodeOnChild, &bMainFileExists,
                                                            &spIRepNodeOnMainFile, NULL, NULL);
        KDN_CHECK_HR(hr, "KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
      }
      // Neither the child nor a main file offers a CATIA file to load, so a new document has to be
      // made.
      if (!bIsCatiaFileNode && (!bMainFileExists || !spIRepNodeOnMainFile)) {
        // New documents are made as a product or a part. An empty target, harmless for an existing
        // instance, fails here.
        KDN_CHECK_ASSERT(usTarget == usCATPRODUCT || usTarget == usCATPART);
        CATUnicodeString usPartNumber, usFileName;
        hr = KDNRepTreeUtil::GetPartNumberAndFileName(spIRepNodeOnRelation, &usPartNumber, &usFileName);
        KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetPartNumberAndFileName");
        // Equal part numbers of parent and child lead to a message in the info list, and the
        // attach still goes on.
        if (usPartNumber == spIProductOnParent->GetPartNumber()) {
          hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::PartNumberEqualToParentPartNumberWarning(
                                                               usPartNumber,
                                                               KDNTraceUtil::GetNodeString(spIPdmObjNodeOnChild)),
                                                           TRUE);
          KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        }
        unsigned char bTemporary = bAddTemporary;
        if (KDNPdmGraphUtil::IsStandardPart(spIPdmObjNodeOnChild)) {
          unsigned char bDownload = TRUE;
          CATUnicodeString usLocalDir;
          hr = KDNSchemaUtil::GetStandardPartFileInfo(&bDownload, &usLocalDir);
          if (FAILED(hr)) return hr;
          // With download on, the directory passed is empty; with download off, it is the local
          // directory from the schema settings.
          hr = KDNPsnTreeUtil::AttachPsnNode(usTarget, usPartNumber, usFileName, bTemporary, &spIProductOnParent,
                                             &spIProductOnNewChild, FALSE,
                                             bDownload ? CATUnicodeString() : usLocalDir, NULL);
          if (FAILED(hr)) KDN_TRACE("KDNPsnTreeUtil::AttachPsnNode !");
          KDN_CHECK_HR(hr, "KDNPsnTreeUtil::AttachPsnNode");
        } else {
          hr = AttachNewV5Node(usTarget, usPartNumber, usFileName, bTemporary, &spIProductOnParent,
                               &spIProductOnNewChild);
          if (FAILED(hr)) KDN_TRACE("AttachNewV5Node !");
          KDN_CHECK_HR(hr, "KDNSyncUtil::AttachNewV5Node");
        }
      } else {
        // From here on the file is either the child itself or its main file; the condition above
        // ensures that one of them exists.
        spIRepNodeOnFile = bIsCatiaFileNode ? spIRepNodeOnChild : spIRepNodeOnMainFile;
        const KDNIPdmNode_var spIPdmNodeOnChild(spIPdmObjNodeOnChild);
        KDN_CHECK_VAR(spIPdmNodeOnChild);
        CATUnicodeString usPartNumber;
        // The part number is read in both modes, so a failure ends the method in both, but it is
        // handed to the attach in BOM mode alone.
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnChild, &usPartNumber, FALSE, TRUE);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        unsigned char bTemporary = bAddTemporary;
        hr = AttachV5Node(spIRepNodeOnFile, bTemporary, usTempNamePrefix, &spIProductOnParent, &spIProductOnNewChild,
                          NULL, bBomMode ? usPartNumber : CATUnicodeString());
        KDN_CHECK_HR(hr, "KDNSyncUtil::AttachV5Node");

        // The auxiliary files of a new product of a part.
        if (bBomMode && !!spIProductOnNewChild && !!spIRepNodeOnFile) {
          const KDNIPsnNode_var spIPsnNodeOnNewChild(spIProductOnNewChild);
          KDN_CHECK_VAR(spIPsnNodeOnNewChild);
          CATUnicodeString usNewType;
          hr = spIPsnNodeOnNewChild->GetPsnNodeType(&usNewType, NULL, NULL, NULL);
          KDN_CHECK_HR(hr, "KDNIPsnNode::GetPsnNodeType");
          // The type is asked of the attached instance and not taken from usTarget, which may be
          // empty, for example for an RVQ archive in BOM mode.
          if (usNewType == usCATPRODUCT) {
            hr = MarkAuxiliaryNodes(spIRepNodeOnChild, spIProductOnNewChild);
            // Marking and finding auxiliary files may fail without losing the attached product:
            // the error is traced and forgotten. Once such files are found, a failure to process
            // them does end the method.
            KDN_CHECK_HR_TRACE(hr, "KDNSyncUtil::MarkAuxiliaryNodes");
            KDNErrorUtil::ForgetError(hr);
            unsigned char bAuxFilesExist = FALSE;
            CATListValCATBaseUnknown_var AuxFileRepNodes, AuxFileParentRepNodes;
            hr = KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(spIRepNodeOnChild, &bAuxFilesExist,
                                                                     &AuxFileRepNodes, &AuxFileParentRepNodes,
                                                                     bAddTemporary);
            if (FAILED(hr)) {
              KDN_CHECK_HR_TRACE(hr, "KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist");
              KDNErrorUtil::ForgetError(hr);
              bAuxFilesExist = FALSE;
            }
            if (bAuxFilesExist) {
              hr = ProcessSurplusCatiaFileKdnNodes(pspILoadCtx, bAddTemporary, usTempNamePrefix, &spIRepNodeOnChild,
                                                   &spIProductOnNewChild, &AuxFileRepNodes);
              KDN_CHECK_HR(hr, "KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes");
            }
          }
        }
      }
    }
    KDN_CHECK_VAR(spIProductOnNewChild);

    // The instance name PDM records, or the one CATIA gave, written at the
    // next update.
    if (usInstanceName.IsNull()) {
      const KDNIPsnNode_var spIPsnNodeOnNewChild(spIProductOnNewChild);
      KDN_CHECK_VAR(spIPsnNodeOnNewChild);
      CATUnicodeString usPath, usGivenName;
      hr = spIPsnNodeOnNewChild->GetInstanceName(&usPath, &usGivenName, NULL, NULL);
      KDN_CHECK_HR(hr, "KDNIPsnNode::GetInstanceName");
      if (pAddedInstanceNames) pAddedInstanceNames->Append(usGivenName);
      hr = g_KDNLoadManager.SetWriteInstanceNameAtUpdate(spIProductOnNewChild, TRUE);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.SetWriteInstanceNameAtUpdate");
    } else {
      CATUnicodeString usShortName = usInstanceName;
      // The search runs backward, so the part after the last colon counts. For "A:B.1" the colon
      // is at 1 and the length is 5, which gives SubString(2, 3), "B.1". A name without a colon is
      // used whole.
      const int iColon = usInstanceName.SearchSubString(":", 0, CATUnicodeString::CATSearchModeBackward);
      if (iColon >= 0) usShortName = usInstanceName.SubString(iColon + 1, usInstanceName.GetLengthInChar() - iColon - 1);
      CATUnicodeString usCurrentName;
      hr = spIProductOnNewChild->GetPrdInstanceName(usCurrentName);
      KDN_CHECK_HR(hr, "CATIProduct::GetPrdInstanceName");
      if (usCurrentName != usShortName) {
        // The name is set on the instance as seen from the father's reference product, so the new
        // child is first looked up there. A null at any of these steps skips the renaming without
        // an error.
        const CATIProduct_var spIProductOnFather = spIProductOnNewChild->GetFatherProduct();
        const CATIProduct_var spIProductOnFatherRef =
            !spIProductOnFather ? CATIProduct_var() : spIProductOnFather->GetReferenceProduct();
        const CATIProduct_var spIProductOnInstance =
            !spIProductOnFatherRef ? CATIProduct_var() : spIProductOnNewChild->FindInstance(spIProductOnFatherRef);
        if (!!spIProductOnInstance) {
          // A name CATIA refuses fails the call: the instance would stand
          // for the relation under a name PDM does not know.
          hr = spIProductOnInstance->SetPrdInstanceName(usShortName);
          KDN_CHECK_HR(hr, "CATIProduct::SetPrdInstanceName");
          const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnInstance);
          if (!!spIPsnNodeOnInstance) {
            // This comes after the renaming so that it works on the instance under its new name.
            hr = spIPsnNodeOnInstance->SetOriginalInstanceName();
            KDN_CHECK_HR(hr, "KDNIPsnNode::SetOriginalInstanceName");
          }
        }
      }
      // The caller gets the full name as PDM records it, with any part before the colon, not the
      // short name set in CATIA.
      if (pAddedInstanceNames) pAddedInstanceNames->Append(usInstanceName);
    }
    // The index is told after the naming and before the next pass, so later names are looked up in
    // an index that knows this instance.
    if (iReplacedPosition > 0)
      pChildren->RecordReplaced(iReplacedPosition, spIProductOnNewChild, spIProductOnParent);
    else
      pChildren->RecordAttached(spIProductOnNewChild, spIProductOnParent);

    // The product to link: the new child as the root sees it.
    CATIProduct_var spIProductToLink = spIProductOnNewChild;
    // A temporary instance is linked just as it was attached. Otherwise the child is looked up
    // again from the root, which must itself be a reference product; if the root does not lead to
    // the child, the method fails before anything is linked.
    if (!bAddTemporary) {
      CATIProduct_var spIProductOnRoot;
      hr = KDNPsnTreeUtil::GetPsnRootNode(spIProductOnParent, &spIProductOnRoot, NULL, FALSE, CATIProduct_var(), NULL,
                                          ~0u);
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetPsnRootNode");
      KDN_CHECK_VAR(spIProductOnRoot);
      KDN_CHECK_ASSERT(spIProductOnRoot->IsReference() == S_OK);
      spIProductToLink = spIProductOnNewChild->FindInstance(spIProductOnRoot);
      KDN_CHECK_VAR(spIProductToLink);
    }

    // True outside BOM mode when the session uses the BOM part structure; in BOM mode it is FALSE
    // whatever the session says.
    const unsigned char bIsAuxFile = !bBomMode && KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE;
    hr = LinkKdnAndPsnNodes(pspILoadCtx, pspIRepNodeOnKdnRelationNode, &spIProductToLink, pBomHt, pNonBomHt, bBomMode,
                            bIsAuxFile, bAddTemporary);
    KDN_CHECK_HR(hr, "KDNSyncUtil::LinkKdnAndPsnNodes");

    // The guard lives for one pass, so each name has its own push and pop and no context is
    // carried over to the next name.
    KDNSyncNewNodeContext Context;
    hr = Context.Push();
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::PushSynchronizeContext");
    const unsigned char bRefAlreadyProcessed = FALSE;
    // The result is held back instead of checked at once, so that the context is popped first. The
    // context process reaches the call as a flag saying whether it differs from the default; the
    // process argument itself is the default.
    const HRESULT hrSync = SynchronizeTrees(
        pspILoadCtx, NULL, NULL, pspIRepNodeOnKdnRelationNode, &spIProductToLink, pbResetBrokenLinksCalled, FALSE, TRUE,
        bAddTemporary, usTempNamePrefix, bBomMode, eContextProcess != KDN_CONTEXT_PROCESS_DEFAULT ? TRUE : FALSE,
        KDN_CONTEXT_PROCESS_DEFAULT, bRefAlreadyProcessed);
    CATUnicodeString usPopped;
    hr = Context.Pop(&usPopped);
    // The synchronisation error takes precedence: the pop's own error is forgotten, so the caller
    // sees the first cause.
    if (FAILED(hrSync)) {
      KDNErrorUtil::ForgetError(hr);
      return hrSync;
    }
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::PopSynchronizeContext");
    // Another name here would mean that pushes and pops below were not balanced and that a foreign
    // context was removed.
    KDN_CHECK_ASSERT(usPopped == usNEW_KDN_NODE);
  }
  KDN_RETURN_OK;
}
