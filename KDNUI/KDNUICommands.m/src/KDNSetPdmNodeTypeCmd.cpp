// The set-PDM-node-type command: the classification of the requested type,
// the compatibility check of every selected node, the BOM-mode rules and
// the change.

#include "KDNSetPdmNodeTypeCmd.h"

#include "CATCommandCreation.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Changes the PDM type of each selected product-structure node to the type passed in by the
// creator. Execute classifies the request as part-like or product-like, checks the whole selection
// against it and only then changes the nodes one by one. SetPdmNodeType applies the BOM rules to a
// single node and uses GetCorrspondingPdmNodes to find its BOM children. The requested type and
// the part class are shared through members, which Execute may rewrite, so it has to run before
// SetPdmNodeType.
KDNSetPdmNodeTypeCmd::KDNSetPdmNodeTypeCmd(const CATUnicodeString* pusPdmNodeType)
    : KDNCmd("KDNSetPdmNodeTypeCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNSetPdmNodeTypeCmd::KDNSetPdmNodeTypeCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  if (pusPdmNodeType) m_usPdmNodeType = *pusPdmNodeType;
}

KDNSetPdmNodeTypeCmd::~KDNSetPdmNodeTypeCmd() = default;

CATCommand* fctCreateKDNSetPdmNodeTypeCmd(void* pArgument) {
  // The argument must point to a CATUnicodeString or be null, as the cast is not checked.
  return new KDNSetPdmNodeTypeCmd(static_cast<const CATUnicodeString*>(pArgument));
}
CATImplementCommandCreation(KDNSetPdmNodeTypeCmd);

namespace {

bool SetPdmNodeTypeIsGenericShape(const CATUnicodeString& usType) {
  // Turned away first so that an empty type can never match one of the constants.
  if (usType.GetLengthInChar() == 0) return false;
  for (const CATUnicodeString* pShape :
       {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3, &usGENERICSHAPE_4, &usGENERICSHAPE_5})
    if (usType == *pShape) return true;
  return false;
}

bool SetPdmNodeTypeIsIn(const CATUnicodeString& usName, const CATListValCATUnicodeString& Names) {
  for (int i = 1; i <= Names.Size(); i++)
    if (Names[i] == usName) return true;
  return false;
}

}  // namespace

// Children without a PDM node are skipped, not reported, so the result can be shorter than the
// input and positions in the two lists need not correspond.
HRESULT KDNSetPdmNodeTypeCmd::GetCorrspondingPdmNodes(const CATListValCATBaseUnknown_var& Products,
                                                      CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNSetPdmNodeTypeCmd::GetCorrspondingPdmNodes");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  pPdmNodes->RemoveAll();
  for (int i = 1; i <= Products.Size(); i++) {
    const KDNILinkToKdn_var spILinkToKdn(Products[i]);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    const HRESULT hr = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, &spIPdmObjNodeOnPart);
    if (FAILED(hr)) {
      KDN_TRACE("no product-structure node found for child ", i);
      // One child that cannot be resolved does not stop the search through the others.
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    // The part stands for an instance's BOM relation: the user reads the
    // parts, a relation has no description of its own.
    if (bExists && !!spIPdmObjNodeOnPart)
      pPdmNodes->Append(spIPdmObjNodeOnPart);
    else if (bExists && !!spIPdmNode)
      pPdmNodes->Append(spIPdmNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSetPdmNodeTypeCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSetPdmNodeTypeCmd::Execute");
  // The requested type, part-like or product-like.
  bool bPartLike = false, bProductLike = false;
  const bool bGenericShape = SetPdmNodeTypeIsGenericShape(m_usPdmNodeType);
  const bool bBomMode = KDNPdmSessionUtil::UseBomPartStructure() ? true : false;
  // Set below only when a part class is requested outside BOM mode; otherwise it is passed on
  // empty.
  m_usPartClassName = CATUnicodeString();
  if (m_usPdmNodeType == usCATPART || m_usPdmNodeType == usCGR || m_usPdmNodeType == usV4MODEL || bGenericShape) {
    bPartLike = true;
  } else if (m_usPdmNodeType == usCATPRODUCT || m_usPdmNodeType == usRVQARCHIVE) {
    bProductLike = true;
  } else {
    CATListValCATUnicodeString AllClasses, WithSubParts, WithoutSubParts;
    // The schema is asked only when the request is none of the known document types, as it may
    // then be a part class.
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&AllClasses, &WithSubParts, &WithoutSubParts),
                 "KDNSchemaUtil::GetPartClassNames");
    if (SetPdmNodeTypeIsIn(m_usPdmNodeType, WithSubParts)) {
      bProductLike = true;
      // Outside BOM mode a class is split into document type and class. A class X with sub-parts
      // becomes type usCATPRODUCT with class name X, and one without becomes usCATPART with X. In
      // BOM mode X itself stays the requested type.
      if (!bBomMode) {
        m_usPartClassName = m_usPdmNodeType;
        m_usPdmNodeType = usCATPRODUCT;
      }
    } else if (SetPdmNodeTypeIsIn(m_usPdmNodeType, WithoutSubParts)) {
      bPartLike = true;
      if (!bBomMode) {
        m_usPartClassName = m_usPdmNodeType;
        m_usPdmNodeType = usCATPART;
      }
    }
  }

  // Every selected node is checked before any changes.
  CATListValCATBaseUnknown_var Selected;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNodes(&Selected), "KDNUserInterfaceUtil::GetSelectedPsnNodes");
  CATListValCATBaseUnknown_var Incompatible;
  for (int i = 1; i <= Selected.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(Selected[i]);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usType, nullptr, nullptr, nullptr), "spIPsnNode->GetPsnNodeType");
    const bool bNodePartLike = usType == usCATPART || usType == usCGR || usType == usV4MODEL;
    const bool bNodeProductLike = usType == usCATPRODUCT || usType == usRVQARCHIVE;
    // A node that is neither part-like nor product-like is accepted only when a generic shape is
    // requested.
    KDN_CHECK_ASSERT(bNodePartLike || bNodeProductLike || bGenericShape);
    // Changes are allowed within a family but not across. A usCGR node can become usCATPART, while
    // a usCATPRODUCT node asked to become usCATPART is incompatible. A generic shape request
    // counts as part-like, so it is refused for product-like nodes.
    if (((bNodePartLike || bGenericShape) && bProductLike) || (bNodeProductLike && bPartLike))
      Incompatible.Append(Selected[i]);
  }
  // Nothing changes when a node cannot take the type.
  if (Incompatible.Size() > 0) {
    // The error names all the incompatible nodes at once. It leaves with the return and is not
    // released here, unlike the messages prompted in SetPdmNodeType.
    CATError* pInformation = KDNMessageUtil::PdmClassNotValidInformation(m_usPdmNodeType, Incompatible);
    KDN_CHECK_ASSERT(pInformation != NULL);
    RequestDelayedDestruction();
    KDN_RETURN_ERROR(pInformation);
  }

  // Each node in the order of the selection; the first failure ends the
  // run, the nodes before it keep their new type.
  for (int i = 1; i <= Selected.Size(); i++) {
    const CATIProduct_var spIProduct(Selected[i]);
    KDN_CHECK_VAR(spIProduct);
    KDN_CHECK_HR(SetPdmNodeType(&spIProduct), "SetPdmNodeType");
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Changes one node, or tells the user why a BOM rule forbids it. A refusal by a rule returns
// success, so Execute continues with the next node; only real failures end its loop.
HRESULT KDNSetPdmNodeTypeCmd::SetPdmNodeType(const CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNSetPdmNodeTypeCmd::SetPdmNodeType");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  const CATIProduct_var spIProduct(*pspIProduct);
  KDN_CHECK_VAR(spIProduct);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usType, usFileName;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usType, &usFileName, nullptr, nullptr), "spIPsnNode->GetPsnNodeType");

  CATUnicodeString usPdmClass;
  // Used as a test: if the type has no PDM counterpart it is not a CAD document type, and the BOM
  // rules below do not apply. That failure is expected, so the error is forgotten.
  const HRESULT hrDocType = KDNPdmSessionUtil::CatDocTypeCatToPdm(m_usPdmNodeType, &usPdmClass, TRUE);
  const bool bCadDocumentType = SUCCEEDED(hrDocType);
  KDNErrorUtil::ForgetError(hrDocType);
  if (KDNPdmSessionUtil::UseBomPartStructure() && bCadDocumentType) {
    // A root cannot become a non-BOM CAD document unless the session allows
    // it; a root is a node whose product node finds no father.
    bool bIsRoot = false;
    if (!KDNPdmSessionUtil::AllowNonBom3DCadDocAsRoot() &&
        (m_usPdmNodeType == usCATPART || m_usPdmNodeType == usCATPRODUCT)) {
      CATIProduct_var spIProductOnFather;
      const HRESULT hrFather = spIPsnNode->GetFatherProduct(&spIProductOnFather, FALSE, FALSE);
      KDNErrorUtil::ForgetError(hrFather);
      // Both signs are required: the call failed and no father was returned.
      bIsRoot = FAILED(hrFather) && !spIProductOnFather;
    }
    if (bIsRoot) {
      CATError* pInformation = KDNMessageUtil::RootNodeAsNonBomInfo(usFileName);
      KDN_CHECK_ASSERT(pInformation != NULL);
      const HRESULT hrPrompt = KDNPromptUtil::PromptKdnMessage(pInformation);
      // Released before the prompt's result is checked, since a failed check leaves the method and
      // the message would be leaked.
      pInformation->Release();
      KDN_CHECK_HR(hrPrompt, "KDNPromptUtil::PromptKdnMessage");
      KDN_RETURN_OK;
    }
    // Nor a node with BOM children.
    if (m_usPdmNodeType != usRVQARCHIVE && !KDNPdmSessionUtil::AllowBomInNonBomStructure()) {
      CATListValCATBaseUnknown_var Children;
      KDN_CHECK_HR(spIPsnNode->GetAllReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, nullptr,
                                                         KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                   "spIPsnNode->GetAllReferenceChildNodes");
      if (Children.Size() > 0) {
        CATListValCATBaseUnknown_var BomChildren;
        // Only children with a PDM node count as BOM children, so a node whose children are all
        // unknown to the PDM passes this rule.
        const HRESULT hrChildren = GetCorrspondingPdmNodes(Children, &BomChildren);
        if (FAILED(hrChildren)) {
          KDN_TRACE("the children's PDM nodes could not be found: the rule is skipped");
          // Failing to find the children does not block the change; the method goes on to set the
          // type.
          KDNErrorUtil::ForgetError(hrChildren);
        } else if (BomChildren.Size() > 0) {
          CATError* pInformation = KDNMessageUtil::NonBomNotAllowedWithBomChildren(spIProduct, BomChildren);
          KDN_CHECK_ASSERT(pInformation != NULL);
          const HRESULT hrPrompt = KDNPromptUtil::PromptKdnMessage(pInformation);
          pInformation->Release();
          KDN_CHECK_HR(hrPrompt, "KDNPromptUtil::PromptKdnMessage");
          KDN_RETURN_OK;
        }
      }
    }
  }
  // Reached when no rule has objected. The class name is empty unless Execute split a part class
  // into document type and class.
  KDN_CHECK_HR(spIPsnNode->SetPdmNodeType(m_usPdmNodeType, m_usPartClassName), "spIPsnNode->SetPdmNodeType");
  KDN_RETURN_OK;
}
