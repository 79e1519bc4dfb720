// The product's PDM nodes in the product structure: its PDM part, the
// structure relation of an instance, and all corresponding nodes at once.

#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNELinkToKdnOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNTraceUtil.h"

// While the grouping walk builds its states the answer is kept for the
// product (KDNSyncWalkAnswers): the walk's checks, the product's own state and
// its father's state ask it again. The outputs are written as the answer
// worked out writes them: only when the node exists.
HRESULT KDNELinkToKdnOnASMPRODUCT::ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                          KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) {
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  const KDNSyncWalkAnswers::Stamp Before = KDNSyncWalkAnswers::Now();
  if (!Before.ulWalk) return WorkOutProdStrucPdmNodeExists(pbExists, pspIPdmNode, pspIPdmObjNodeOnPart);
  const CATBaseUnknown* pProduct = GetImpl();
  KDNSyncWalkAnswers::Answer Kept;
  if (!KDNSyncWalkAnswers::Kept(pProduct, KDNSyncWalkAnswers::kProdStrucNode, &Kept)) {
    KDNIPdmNode_var spIPdmNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    // A failure is the answer's own, and is never kept.
    const HRESULT hr = WorkOutProdStrucPdmNodeExists(&Kept.bExists, &spIPdmNode, &spIPdmObjNodeOnPart);
    if (FAILED(hr)) return hr;
    if (Kept.bExists) {
      Kept.spFirst = spIPdmNode;
      Kept.spSecond = spIPdmObjNodeOnPart;
    }
    KDNSyncWalkAnswers::Keep(pProduct, KDNSyncWalkAnswers::kProdStrucNode, Before, Kept);
  }
  if (!Kept.bExists) KDN_RETURN_OK;
  *pbExists = TRUE;
  if (pspIPdmNode) {
    *pspIPdmNode = Kept.spFirst;
    KDN_CHECK_VAR(*pspIPdmNode);
  }
  if (pspIPdmObjNodeOnPart) {
    *pspIPdmObjNodeOnPart = Kept.spSecond;
    KDN_CHECK_VAR(*pspIPdmObjNodeOnPart);
  }
  KDN_RETURN_OK;
}

HRESULT KDNELinkToKdnOnASMPRODUCT::WorkOutProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::ProdStrucPdmNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;

  KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATUnicodeString usNodeType;
  HRESULT hr = spIPsnNodeOnThis->GetPsnNodeType(&usNodeType, NULL, NULL, NULL);
  const CATBoolean bNodeTypeRead = SUCCEEDED(hr) ? TRUE : FALSE;
  if (!bNodeTypeRead) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::ProdStrucPdmNodeExists -> spIPsnNodeOnThis->GetPsnNodeType !");
    KDNErrorUtil::ForgetError(hr);
  }
  if (bNodeTypeRead && usNodeType == usBROKENLINK) KDN_RETURN_OK;

  CATIProduct_var spIProductOnThis(GetImpl());
  KDN_CHECK_VAR(spIProductOnThis);

  // The PDM part of the product's part number, when there is one (none is
  // no failure).
  auto AnswerPartOfPartNumber = [&]() -> HRESULT {
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    const HRESULT hrPart = GetCorrespondingPartPdmObjNode(spIProductOnThis, &spIPdmObjNodeOnPart, TRUE);
    if (FAILED(hrPart) || !spIPdmObjNodeOnPart) {
      KDNErrorUtil::ForgetError(hrPart);
      KDN_RETURN_OK;
    }
    *pbExists = TRUE;
    if (pspIPdmNode) {
      *pspIPdmNode = spIPdmObjNodeOnPart;
      KDN_CHECK_VAR(*pspIPdmNode);
    }
    if (pspIPdmObjNodeOnPart) {
      *pspIPdmObjNodeOnPart = spIPdmObjNodeOnPart;
      KDN_CHECK_VAR(*pspIPdmObjNodeOnPart);
    }
    KDN_RETURN_OK;
  };

  // A reference: its PDM part.
  if (bNodeTypeRead && spIProductOnThis->IsReference() != E_FAIL) return AnswerPartOfPartNumber();

  // An instance: the structure relation registered for its instance name
  // below its father's reference.
  CATIProduct_var spIProductOnFather;
  hr = spIPsnNodeOnThis->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetFatherProduct");
  KDN_CHECK_VAR(spIProductOnFather);
  CATIProduct_var spIProductOnFatherReference;
  hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnFather, &spIProductOnFatherReference, FALSE, FALSE, FALSE);
  if (FAILED(hr) || !spIProductOnFatherReference) {
    KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usFatherParentPartNumber, usFatherInstanceName;
    hr = spIProductOnFather->IsReference() == E_FAIL
             ? KDNPsnTreeUtil::GetInstanceAttributes(spIProductOnFather, &usFatherParentPartNumber,
                                                     &usFatherInstanceName, NULL, NULL)
             : E_FAIL;
    if (SUCCEEDED(hr)) {
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::ProdStrucPdmNodeExists -> no father reference node, instance info:[",
                     usFatherParentPartNumber, "/", usFatherInstanceName, "]");
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::ProdStrucPdmNodeExists -> no father reference node, part number:[",
                     spIProductOnFather->GetPartNumber(), "]");
    }
    KDN_RETURN_OK;
  }
  const CATUnicodeString usParentPartNumber = spIProductOnFatherReference->GetPartNumber();
  CATUnicodeString usRegisteredName, usAlternativeName;
  CATBoolean bTryAlternative = FALSE;
  hr = spIPsnNodeOnThis->GetInstanceName(&usRegisteredName, &usAlternativeName, &bTryAlternative, &spIProductOnFather);
  KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetInstanceName");

  KDNIPdmRelNode_var spIPdmRelNode = PdmRelationForInstance(usParentPartNumber, usRegisteredName, true);
  if (!spIPdmRelNode && bTryAlternative)
    spIPdmRelNode = PdmRelationForInstance(usParentPartNumber, usAlternativeName, true);
  if (!!spIPdmRelNode) {
    KDNIPdmRelNode_var spIPdmRelNodeAccepted;
    KDNIPdmObjNode_var spIPdmObjNodeOnChild;
    hr = GetKdnStructureNodes(spIProductOnThis, spIPdmRelNode, &spIPdmRelNodeAccepted, &spIPdmObjNodeOnChild);
    if (SUCCEEDED(hr) && !!spIPdmRelNodeAccepted) {
      *pbExists = TRUE;
      if (pspIPdmNode) {
        *pspIPdmNode = spIPdmRelNodeAccepted;
        KDN_CHECK_VAR(*pspIPdmNode);
      }
      if (pspIPdmObjNodeOnPart) {
        *pspIPdmObjNodeOnPart = spIPdmObjNodeOnChild;
        KDN_CHECK_VAR(*pspIPdmObjNodeOnPart);
      }
      KDN_RETURN_OK;
    }
    KDNErrorUtil::ForgetError(hr);
  }

  // No relation (or a rejected one): the PDM part of the part number.
  return AnswerPartOfPartNumber();
}

HRESULT KDNELinkToKdnOnASMPRODUCT::GetKdnStructureNodes(const CATIProduct_var& spIProductOnPsnInstance,
                                                        const KDNIPdmRelNode_var& spIPdmRelNodeOnCorrespondingPdmNode,
                                                        KDNIPdmRelNode_var* pspIPdmRelNode,
                                                        KDNIPdmObjNode_var* pspIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetKdnStructureNodes");
  KDN_CHECK_VAR(spIProductOnPsnInstance);
  KDN_CHECK_VAR(spIPdmRelNodeOnCorrespondingPdmNode);
  KDN_CHECK_ASSERT(pspIPdmRelNode != NULL);
  KDN_CHECK_ASSERT(pspIPdmObjNode != NULL);

  KDNIPdmObjNode_var spIPdmObjNodeOnRight;
  HRESULT hr = spIPdmRelNodeOnCorrespondingPdmNode->GetRightObject(&spIPdmObjNodeOnRight);
  if (FAILED(hr) || !spIPdmObjNodeOnRight) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(
        "KDNELinkToKdnOnASMPRODUCT::GetKdnStructureNodes -> spIPdmRelNodeOnCorrespondingPdmNode->GetRightObject !");
    KDN_TRACE_LINE("PSN node:", KDNTraceUtil::GetNodeString(spIProductOnPsnInstance),
                   ", PDM relation:", KDNTraceUtil::GetNodeString(spIPdmRelNodeOnCorrespondingPdmNode), ".");
    *pspIPdmRelNode = NULL_var;
    *pspIPdmObjNode = NULL_var;
    KDN_RETURN_FAIL;
  }

  CATIProduct_var spIProductOnReference;
  hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnPsnInstance, &spIProductOnReference, FALSE, FALSE, FALSE);
  if (FAILED(hr) || !spIProductOnReference) {
    // Nothing to compare with: accepted.
    KDNErrorUtil::ForgetError(hr);
    *pspIPdmRelNode = spIPdmRelNodeOnCorrespondingPdmNode;
    *pspIPdmObjNode = spIPdmObjNodeOnRight;
    KDN_RETURN_OK;
  }
  const CATUnicodeString usPsnPartNumber = spIProductOnReference->GetPartNumber();
  CATUnicodeString usPdmPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnRight), &usPdmPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");

  if (usPsnPartNumber != usPdmPartNumber && KDNPdmSessionUtil::UseBomPartStructure() &&
      KDNPdmSessionUtil::AllowBomInNonBomStructure()) {
    // The part linked to the child's loaded CATIA file may carry the
    // instance's part number.
    unsigned char bIsLoaded = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnLinkedPart;
    hr = KDNDocUtil::CorrespondingFileIsLoadedInSession(spIPdmObjNodeOnRight, &bIsLoaded, NULL, NULL, NULL,
                                                        &spIPdmObjNodeOnLinkedPart, NULL, NULL, NULL);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::CorrespondingFileIsLoadedInSession");
    } else if (!!spIPdmObjNodeOnLinkedPart) {
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnLinkedPart), &usPdmPartNumber, FALSE,
                                                  TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    }
  }

  if (usPsnPartNumber == usPdmPartNumber) {
    *pspIPdmRelNode = spIPdmRelNodeOnCorrespondingPdmNode;
    *pspIPdmObjNode = spIPdmObjNodeOnRight;
    KDN_RETURN_OK;
  }

  KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetKdnStructureNodes -> ", "Wrong part number (same instance name, ",
                 "different part numbers -> different nodes) ", "PSN:'", usPsnPartNumber, "', PDM:'", usPdmPartNumber,
                 "'");
  KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnPsnInstance);
  KDN_CHECK_VAR(spIPsnNodeOnInstance);
  CATUnicodeString usOrigCatiaPartNumber;
  hr = spIPsnNodeOnInstance->GetMultishapeAttr("OP", &usOrigCatiaPartNumber, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usOrigCatiaPartNumber = "";
  }
  KDN_TRACE_LINE("usOrigCatiaPartNumber:'", usOrigCatiaPartNumber, "'");
  if (usOrigCatiaPartNumber != "" && usOrigCatiaPartNumber == usPdmPartNumber) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::GetKdnStructureNodes -> original part number fits");
    *pspIPdmRelNode = spIPdmRelNodeOnCorrespondingPdmNode;
    *pspIPdmObjNode = spIPdmObjNodeOnRight;
    KDN_RETURN_OK;
  }
  *pspIPdmRelNode = NULL_var;
  *pspIPdmObjNode = NULL_var;
  KDN_RETURN_FAIL;
}

namespace {

// The session switch the corresponding nodes turn on, as the kept answers'
// stamp: a kept answer is given again only under the same. (The session's
// other settings they read are those of the login the run works under; a
// login between two questions of one run brings the same server's.)
unsigned int KDNLkCorrespondingSwitches() { return KDNPdmSessionUtil::UseBomPartStructure() ? 1u : 0u; }

// The product-structure half of CorrespondingPdmNodesExist: the node found
// (a part object, or a structure relation accepted with its child part).
HRESULT KDNLkCorrespondingStructureNodes(KDNELinkToKdnOnASMPRODUCT* pThis,
                                         KDNLoadManager::CorrespondingNodes* pNodes) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::CorrespondingStructureNodes");
  *pNodes = KDNLoadManager::CorrespondingNodes();
  CATIProduct_var spIProductOnThis(pThis->GetImpl());
  KDN_CHECK_VAR(spIProductOnThis);
  const unsigned char bBom = KDNPdmSessionUtil::UseBomPartStructure();
  unsigned char bIsAuxFile = FALSE;
  HRESULT hr = S_OK;
  if (bBom) {
    hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProductOnThis, &bIsAuxFile, NULL, FALSE);
    if (FAILED(hr)) {
      // Nothing stored is the ordinary answer of a product that is no
      // auxiliary file.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("g_KDNLoadManager.GetPsnReferenceIsAuxFile -> not an auxiliary file");
      bIsAuxFile = FALSE;
    }
  }
  CATBoolean bFound = FALSE;
  KDNIPdmNode_var spIPdmNode;
  if (bBom && !bIsAuxFile) {
    hr = pThis->ProdStrucPdmNodeExists(&bFound, &spIPdmNode, NULL);
    KDN_CHECK_HR(hr, "ProdStrucPdmNodeExists");
  } else {
    CATBoolean bNameOrVersionDiffers = FALSE;
    hr = pThis->FileStrucNodes(&bFound, &spIPdmNode, &bNameOrVersionDiffers, NULL);
    KDN_CHECK_HR(hr, "FileStrucPdmNodeExists");
    if (bNameOrVersionDiffers) {
      bFound = FALSE;
      spIPdmNode = NULL_var;
    }
  }
  if (!bFound || !spIPdmNode) KDN_RETURN_OK;
  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  if (!spIPdmRelNode) {
    // The part object itself (a handle of another kind is refused where it
    // is handed out).
    pNodes->bExists = 1;
    pNodes->spSecond = KDNIPdmObjNode_var(spIPdmNode);
    KDN_RETURN_OK;
  }
  if (spIProductOnThis->IsReference() != E_FAIL)
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::CorrespondingPdmNodesExist -> ",
                   "spIProductOnThis should be an instance, but it is a reference !");
  KDNIPdmRelNode_var spIPdmRelNodeAccepted;
  KDNIPdmObjNode_var spIPdmObjNodeOnChild;
  hr = pThis->GetKdnStructureNodes(spIProductOnThis, spIPdmRelNode, &spIPdmRelNodeAccepted, &spIPdmObjNodeOnChild);
  if (FAILED(hr)) {
    // A relation of another part: nothing of it is handed out.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the structure relation found is not the product's -> no product-structure node");
    KDN_RETURN_OK;
  }
  pNodes->bExists = 1;
  pNodes->spFirst = spIPdmRelNodeAccepted;
  pNodes->spSecond = spIPdmObjNodeOnChild;
  KDN_RETURN_OK;
}

}  // namespace

unsigned int KDNELinkToKdnOnASMPRODUCT::CorrespondingLookUpSwitches() { return KDNLkCorrespondingSwitches(); }

HRESULT KDNELinkToKdnOnASMPRODUCT::CorrespondingPdmNodesExist(CATBoolean* pbExist,
                                                              KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                                              KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                                              KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::CorrespondingPdmNodesExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  *pbExist = FALSE;
  // Every output given is written on every road: callers reuse their
  // handles from product to product.
  if (pspIPdmRelNodeOnPartRel) *pspIPdmRelNodeOnPartRel = NULL_var;
  if (pspIPdmObjNodeOnPartObj) *pspIPdmObjNodeOnPartObj = NULL_var;
  if (pspIPdmObjNodeOnFileObj) *pspIPdmObjNodeOnFileObj = NULL_var;

  // While a run keeps look-ups, each half's answer is kept for the product
  // (KDNLoadManager::KeptCorrespondingNodes): the grouping, the states and
  // the collections of an update ask for the same products again.
  const CATBaseUnknown_var spThis(GetImpl());
  const unsigned char bKeeps = g_KDNLoadManager.KeepsLookUps();
  const unsigned int uiSwitches = bKeeps ? KDNLkCorrespondingSwitches() : 0;
  auto Answer = [&](int iHalf, KDNLoadManager::CorrespondingNodes* pNodes) -> HRESULT {
    if (bKeeps && g_KDNLoadManager.KeptCorrespondingNodes(spThis, iHalf, uiSwitches, pNodes)) return S_OK;
    const unsigned long ulStateCount = bKeeps ? KDNLoadManager::LookUpStateCount() : 0;
    const unsigned long ulLinksWithoutNode = bKeeps ? KDNLoadManager::LinksWithoutNodeCount() : 0;
    HRESULT hrHalf = S_OK;
    if (iHalf == 0) {
      hrHalf = KDNLkCorrespondingStructureNodes(this, pNodes);
    } else {
      *pNodes = KDNLoadManager::CorrespondingNodes();
      CATBoolean bFound = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      hrHalf = CatiaFilePdmNodeExists(&bFound, &spIPdmNodeOnFile, FALSE);
      if (SUCCEEDED(hrHalf) && bFound) {
        pNodes->bExists = 1;
        pNodes->spFirst = KDNIPdmObjNode_var(spIPdmNodeOnFile);
      }
    }
    if (SUCCEEDED(hrHalf) && bKeeps)
      g_KDNLoadManager.KeepCorrespondingNodes(spThis, iHalf, uiSwitches, ulStateCount, ulLinksWithoutNode, *pNodes);
    return hrHalf;
  };

  HRESULT hr = S_OK;
  // A caller that asks for no node only wants to know whether any exists:
  // both lookups answer it.
  const bool bAnyNode = !pspIPdmRelNodeOnPartRel && !pspIPdmObjNodeOnPartObj && !pspIPdmObjNodeOnFileObj;
  if (pspIPdmRelNodeOnPartRel || pspIPdmObjNodeOnPartObj || bAnyNode) {
    CATIProduct_var spIProductOnThis(spThis);
    KDN_CHECK_VAR(spIProductOnThis);
    KDNLoadManager::CorrespondingNodes Nodes;
    hr = Answer(0, &Nodes);
    KDN_CHECK_HR(hr, "CorrespondingStructureNodes");
    if (Nodes.bExists) {
      if (pspIPdmRelNodeOnPartRel && !!Nodes.spFirst) {
        *pspIPdmRelNodeOnPartRel = Nodes.spFirst;
        KDN_CHECK_VAR(*pspIPdmRelNodeOnPartRel);
      }
      if (pspIPdmObjNodeOnPartObj) {
        *pspIPdmObjNodeOnPartObj = Nodes.spSecond;
        KDN_CHECK_VAR(*pspIPdmObjNodeOnPartObj);
      }
      *pbExist = TRUE;
    }
  }

  if (pspIPdmObjNodeOnFileObj || (bAnyNode && !*pbExist)) {
    KDNLoadManager::CorrespondingNodes Nodes;
    hr = Answer(1, &Nodes);
    KDN_CHECK_HR(hr, "CatiaFilePdmNodeExists");
    if (Nodes.bExists) {
      if (pspIPdmObjNodeOnFileObj) {
        *pspIPdmObjNodeOnFileObj = Nodes.spFirst;
        KDN_CHECK_VAR(*pspIPdmObjNodeOnFileObj);
      }
      *pbExist = TRUE;
    }
  }
  KDN_RETURN_OK;
}

KDNIPdmRelNode_var KDNELinkToKdnOnASMPRODUCT::PdmRelationForInstance(const CATUnicodeString& usParentPartNumber,
                                                                     const CATUnicodeString& usName,
                                                                     bool bOnlyRegistered) {
  KDNIPdmRelNode_var spIPdmRelNode;
  if (bOnlyRegistered && (usParentPartNumber.IsNull() || usName.IsNull() ||
                          !g_KDNLoadManager.HasPdmRelationLinkForInstance(usParentPartNumber, usName)))
    return spIPdmRelNode;
  // "parent part number/instance name", built in one go.
  const CATUnicodeString usInstanceInfo = KDNStringUtil::JoinTwo(usParentPartNumber, u'/', usName);
  const HRESULT hrFind = g_KDNLoadManager.GetPdmRelationForInstance(usInstanceInfo, &spIPdmRelNode);
  if (FAILED(hrFind)) {
    KDNErrorUtil::ForgetError(hrFind);
    spIPdmRelNode = NULL_var;
  }
  return spIPdmRelNode;
}
