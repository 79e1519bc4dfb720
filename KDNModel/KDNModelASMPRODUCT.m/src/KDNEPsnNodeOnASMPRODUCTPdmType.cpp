// The PDM node type and the BOM type of a product node, the types a user may
// choose for it, the child types its father's class forbids, and the mapping
// of CATIA file-type strings to file classes.
//
// The type is never stored here. It comes, in this order, from the structure
// archive the node lies in, the load registry, the PDM nodes linked to the
// product, and the session's rules for a node without PDM counterpart.
// GetPdmNodeType and GetPdmBomInfo call each other: the type of an unlinked
// node may depend on its father's BOM type, and a BOM type that neither PDM
// nor the registry settles is read from the node's type.

#include "CATError.h"
#include "CATIProduct.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNILinkToKdn.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNTraceUtil.h"

// Works out what a CATIA product node is, or would become, on the PDM side, and builds the list of
// types a menu offers for it. GetPdmNodeType tries its sources in a fixed order and falls back to
// GetBomModePdmNodeType or GetNonBomModePdmNodeType, which turn the node's CATIA file type into a
// class name. Questions about the surroundings climb from father to father and end where a node
// has no father. The state shared between calls lies outside the node: the load registry with its
// auxiliary-file marks, and the answers kept during a grouping walk. A mark written by
// GetPdmNodeType is read back by GetPdmBomInfo, so the order of calls can change a later answer.
extern KDNLoadManager g_KDNLoadManager;

namespace KDNPsnPdmTypeLocal {

// The archive document type: the first PDM document type of the structure
// archive's file class, asked for non-BOM. A session that does not use
// archives needs not send the archive-type list: the type is "" then, so that
// no node type question fails in such a session. While archives are used a
// failed lookup is a failure.
HRESULT GetArchiveDocumentType(CATUnicodeString* pusArchiveType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetArchiveDocumentType");
  *pusArchiveType = "";
  const HRESULT hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_RVQARCHIVE, pusArchiveType, NULL,
                                                              NULL, KDN_BOM_TYPE_NONBOM);
  // Success does not promise a non-empty string. Callers that need a real archive type test the
  // length themselves.
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  // The session setting is asked after the lookup has failed, so a session without archives still
  // gets the type if its lists happen to hold one.
  if (!KDNPdmSessionUtil::UseRVQArchives()) {
    KDNErrorUtil::ForgetError(hr);
    *pusArchiveType = "";
    KDN_TRACE("no archive document type, archives not used -> ''");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  KDN_RETURN_OK;
}

// The file classes treated as leaves, in contrast to products and archives. The range test needs
// the five generic shape enumerators to be consecutive and in order, as does the arithmetic in
// CatiaFileClassStringToEnum.
bool IsLeafFileClass(int iClass) {
  return iClass == KDN_CATIAFILECLASS_CATPART || iClass == KDN_CATIAFILECLASS_CGR ||
         iClass == KDN_CATIAFILECLASS_V4MODEL ||
         (iClass >= KDN_CATIAFILECLASS_GENERICSHAPE1 && iClass <= KDN_CATIAFILECLASS_GENERICSHAPE5);
}

// Whether the class is one of the schema's part classes ("" is none).
HRESULT IsPartClass(const CATUnicodeString& usClass, unsigned char* pbIsPart) {
  *pbIsPart = FALSE;
  // An empty class name is answered here without asking the schema, so a node type of "" is no
  // error and counts as "not a part".
  if (usClass.GetLengthInChar() == 0) return S_OK;
  return KDNSchemaUtil::IsPartType(usClass, pbIsPart);
}

}  // namespace KDNPsnPdmTypeLocal

namespace PTL = KDNPsnPdmTypeLocal;

// ---- the PDM node type ----------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmNodeType(CATUnicodeString* pusPdmNodeType,
                                                CATUnicodeString* pusPdmNodeTypeNlsString,
                                                CATBoolean* pbIsCatiaFileType, CATUnicodeString* pusPartPdmNodeType,
                                                CATBoolean bMarkAuxFile, KDNContextProcess iContextProcess) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPdmNodeType");
  // The answer is collected in locals and handed out at the end, so a failure on the way leaves
  // the type, its display string and the file-type flag of the caller untouched. bDecided makes
  // the first source that knows the type win over the later ones.
  CATUnicodeString usType;
  CATBoolean bIsCatiaFileType = FALSE;
  bool bDecided = false;

  // While the grouping walk builds its states the type asked as the walk
  // asks it (auxiliary files marked, default context, no part type) is kept
  // for the product (KDNSyncWalkAnswers): the product's own state and its
  // father's state ask it again. A type worked out while the product was
  // marked as an auxiliary file is not kept: the mark is set anew each time.
  const KDNSyncWalkAnswers::Stamp Before = !pusPartPdmNodeType && bMarkAuxFile &&
                                                   iContextProcess == KDN_CONTEXT_PROCESS_DEFAULT
                                               ? KDNSyncWalkAnswers::Now()
                                               : KDNSyncWalkAnswers::Stamp();
  // A null pProduct switches off both the reading and the keeping of answers. This is the case
  // outside a walk and for calls whose arguments differ from those of the walk, because their
  // answer could differ too.
  const CATBaseUnknown* pProduct = Before.ulWalk ? GetImpl() : nullptr;
  bool bKept = false, bMarked = false;
  if (pProduct) {
    KDNSyncWalkAnswers::Answer Kept;
    if (KDNSyncWalkAnswers::Kept(pProduct, KDNSyncWalkAnswers::kPdmNodeType, &Kept)) {
      usType = Kept.usText;
      bIsCatiaFileType = Kept.bExists;
      bDecided = bKept = true;
    }
  }

  // Inside a structure archive every node has the archive's type. Without
  // archives in the session no node lies in one, and the archive type is
  // asked only where a rule below needs it.
  HRESULT hr = S_OK;
  // The archive type is fetched before the climb to the archive root. While archives are in use a
  // failed lookup therefore fails the question for a node outside any archive as well, whereas a
  // failed climb just counts as "not in an archive".
  if (!bDecided && KDNPdmSessionUtil::UseRVQArchives()) {
    CATUnicodeString usArchiveType;
    KDN_CHECK_HR(PTL::GetArchiveDocumentType(&usArchiveType), "KDNPdmSessionUtil::GetCatiaFileClassInfo");
    CATBoolean bIsUnderRvqArchiveRoot = FALSE;
    hr = IsUnderRvqArchiveRoot(&bIsUnderRvqArchiveRoot);
    if (SUCCEEDED(hr) && bIsUnderRvqArchiveRoot) {
      usType = usArchiveType;
      bIsCatiaFileType = TRUE;
      bDecided = true;
    }
    KDNErrorUtil::ForgetError(hr);
  }

  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  if (!bDecided) {
    CATUnicodeString usRegisteredType;
    KDN_CHECK_HR(g_KDNLoadManager.GetPdmNodeType(spIProductOnThis, &usRegisteredType, FALSE),
                 "g_KDNLoadManager.GetPdmNodeType");
    // A registered type wins over the class of a linked PDM node, since the link is not looked at
    // once the registry has answered. An empty string means that nothing is registered.
    if (usRegisteredType.GetLengthInChar() > 0) {
      unsigned char bIsFileType = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileType(usRegisteredType, &bIsFileType),
                   "KDNPdmSessionUtil::IsCatiaFileType");
      usType = usRegisteredType;
      bIsCatiaFileType = bIsFileType ? TRUE : FALSE;
      bDecided = true;
    }
  }

  if (!bDecided) {
    KDNILinkToKdn_var spILinkToKdnOnThis(this);
    KDN_CHECK_VAR(spILinkToKdnOnThis);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdnOnThis->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPart,
                                                                &spIPdmObjNodeOnFile),
                 "spILinkToKdnOnThis->CorrespondingPdmNodesExist");
    // The part is preferred to the file. For a node linked to both, the part's class becomes the
    // type and bIsCatiaFileType stays FALSE; the file's class is used when there is no part.
    if (!!spIPdmObjNodeOnPart) {
      KDN_CHECK_HR(spIPdmObjNodeOnPart->GetClassAttr(&usType, NULL), "spIPdmObjNodeOnPart->GetClassAttr");
      // Setting the part type here spares the derivation at the end. Without BOM part structure it
      // is left open, and the output section works it out from usType.
      if (pusPartPdmNodeType && KDNPdmSessionUtil::UseBomPartStructure()) *pusPartPdmNodeType = usType;
      bDecided = true;
    } else if (!!spIPdmObjNodeOnFile) {
      KDN_CHECK_HR(spIPdmObjNodeOnFile->GetClassAttr(&usType, NULL), "spIPdmObjNodeOnFile->GetClassAttr");
      bIsCatiaFileType = TRUE;
      bDecided = true;
    }
  }

  if (!bDecided) {
    // No linked PDM node: the session's rules decide.
    enum { kBomRule, kNonBomRule, kFatherRule } Rule = kBomRule;
    if (!KDNPdmSessionUtil::UseBomPartStructure()) {
      Rule = kNonBomRule;
    } else if (!KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
      Rule = kBomRule;
    } else {
      const unsigned char bNonBomIsDefault = KDNPdmSessionUtil::NonBom3DCadDocIsDefault();
      if (iContextProcess == KDN_CONTEXT_PROCESS_LOAD) {
        KDN_TRACE_LINE("GetPdmNodeType -> Using load ContextProcess");
        Rule = kFatherRule;
      } else {
        if (iContextProcess == KDN_CONTEXT_PROCESS_DEFAULT) KDN_TRACE_LINE("GetPdmNodeType -> Using default ContextProcess");
        if (!bNonBomIsDefault) {
          Rule = kFatherRule;
        } else {
          if (bMarkAuxFile) {
            // The mark is what makes GetPdmBomInfo answer non-BOM for this product later without
            // asking for its type again. bMarked keeps the answer out of the walk's store, because
            // a kept answer would skip this call the next time.
            bMarked = true;
            KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnThis, TRUE, "", FALSE),
                         "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
          }
          Rule = kNonBomRule;
        }
      }
    }

    if (Rule == kFatherRule) {
      CATIProduct_var spIProductOnFather;
      // A node without father has nobody to inherit from and falls back to the BOM rule.
      hr = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        Rule = kBomRule;
      } else {
        KDNIPsnNode_var spIPsnNodeOnFatherNode(spIProductOnFather);
        KDN_CHECK_VAR(spIPsnNodeOnFatherNode);
        KDNBomType BomTypeOfFatherNode = KDN_BOM_TYPE_INVALID;
        // This may climb further: the father's BOM type can depend on the father's node type, and
        // that on the grandfather. Each step moves one level up, so the climb ends at the latest
        // at the node without father.
        KDN_CHECK_HR(spIPsnNodeOnFatherNode->GetPdmBomInfo(&BomTypeOfFatherNode, TRUE, iContextProcess),
                     "spIPsnNodeOnFatherNode->GetPdmBomInfo");
        // Just an explicit non-BOM father pulls the child to non-BOM. Any other value,
        // KDN_BOM_TYPE_INVALID included, leads to the BOM rule.
        if (BomTypeOfFatherNode != KDN_BOM_TYPE_NONBOM) {
          Rule = kBomRule;
        } else {
          CATUnicodeString usPsnNodeType;
          // A failure here is traced and dropped, because GetNonBomModePdmNodeType asks for the
          // same node type again and passes the failure on. The broken-link test has to come
          // before the marking below, so that a broken link ends the question without leaving a
          // mark in the registry.
          hr = GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
          KDN_CHECK_HR_TRACE(hr, "GetPsnNodeType");
          KDNErrorUtil::ForgetError(hr);
          if (usPsnNodeType == usBROKENLINK) {
            KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmNodeType -> '", KDNTraceUtil::GetNodeString(spIProductOnThis),
                           "' is a broken link !");
            KDN_RETURN_FAIL;
          }
          if (bMarkAuxFile) {
            KDN_TRACE("changing from BOM to non-BOM because parent PSN node is non-BOM");
            unsigned char bIsAuxFile = FALSE;
            // The call is used to learn whether a mark exists, not what it says. A mark already
            // set, TRUE or FALSE, is left alone; one is written when the registry cannot give any.
            hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProductOnThis, &bIsAuxFile, NULL, FALSE);
            if (FAILED(hr)) {
              KDNErrorUtil::ForgetError(hr);
              KDN_TRACE("g_KDNLoadManager.GetPsnReferenceIsAuxFile !");
              bMarked = true;
              KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnThis, TRUE, "", FALSE),
                           "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
            }
          }
          Rule = kNonBomRule;
        }
      }
    }

    if (Rule == kBomRule) {
      hr = GetBomModePdmNodeType(&usType, &bIsCatiaFileType, FALSE);
      // A broken link has no BOM type, so GetBomModePdmNodeType fails for it. That case is
      // returned as a plain failure with the earlier errors forgotten, while other failures are
      // passed on with their own code.
      if (FAILED(hr)) {
        CATUnicodeString usPsnNodeType;
        const HRESULT hrType = GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
        KDNErrorUtil::ForgetError(hrType);
        if (SUCCEEDED(hrType) && usPsnNodeType == usBROKENLINK) {
          KDNErrorUtil::ForgetError(hr);
          KDN_RETURN_FAIL;
        }
        KDN_CHECK_HR(hr, "GetBomModePdmNodeType");
      }
    } else {
      // Under the non-BOM rule the node stands for a document, so the flag is TRUE whatever the
      // file class is, even where the type found is "".
      bIsCatiaFileType = TRUE;
      KDN_CHECK_HR(GetNonBomModePdmNodeType(&usType), "GetNonBomModePdmNodeType");
    }
  }

  // An answer read from the store is not stored again. The stamp handed over is the one taken
  // before the type was worked out, not a fresh one.
  if (pProduct && !bKept && !bMarked) {
    KDNSyncWalkAnswers::Answer Given;
    Given.bExists = bIsCatiaFileType;
    Given.usText = usType;
    KDNSyncWalkAnswers::Keep(pProduct, KDNSyncWalkAnswers::kPdmNodeType, Before, Given);
  }

  // ---- outputs ----
  if (pusPdmNodeType) *pusPdmNodeType = usType;
  if (pusPdmNodeTypeNlsString)
    KDN_CHECK_HR(KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, usType, pusPdmNodeTypeNlsString, TRUE),
                 "KDNSchemaUtil::GetPdmNodeTypeNlsString");
  if (pbIsCatiaFileType) *pbIsCatiaFileType = bIsCatiaFileType;
  if (pusPartPdmNodeType) {
    // A string that is not empty is taken as the finished part type, either set from the linked
    // part above or brought in by the caller. Callers who want it worked out must pass an empty
    // string.
    if (pusPartPdmNodeType->GetLengthInChar() > 0) {
      KDN_TRACE("*pusPartPdmNodeType == '", *pusPartPdmNodeType, "'");
    } else {
      unsigned char bIsPart = FALSE;
      KDN_CHECK_HR(PTL::IsPartClass(usType, &bIsPart), "KDNSchemaUtil::IsPartType");
      if (bIsPart) {
        *pusPartPdmNodeType = usType;
      } else {
        CATUnicodeString usPartType;
        // The node's type is no part class, so the question is what part it would become. For a
        // CATPart whose type is a document class this gives the first part class without
        // sub-parts, for instance. If no part type can be found, the caller gets "-" and the call
        // still succeeds, since the node type itself is known.
        hr = GetBomModePdmNodeType(&usPartType, NULL, TRUE);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmNodeType -> could not get part type");
          usPartType = "-";
        }
        *pusPartPdmNodeType = usPartType;
      }
      KDN_TRACE("*pusPartPdmNodeType = '", *pusPartPdmNodeType, "'");
    }
  }
  KDN_RETURN_OK;
}

// Derives the type a node gets as part of the BOM from its CATIA file type and, for products, from
// the father's linked part. bPartTypeOnly matters for leaf files alone: it asks for the part class
// even where the session would store the file as a document.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetBomModePdmNodeType(CATUnicodeString* pusBomModePdmNodeType,
                                                       CATBoolean* pbIsCatiaFileType, CATBoolean bPartTypeOnly) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetBomModePdmNodeType");
  KDN_CHECK_ASSERT(pusBomModePdmNodeType != NULL);
  CATListValCATUnicodeString ClassNames, ClassNamesWithSubParts, ClassNamesWithoutSubParts;
  HRESULT hr = KDNSchemaUtil::GetPartClassNames(&ClassNames, &ClassNamesWithSubParts, &ClassNamesWithoutSubParts);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetBomModePdmNodeType -> could not get part class names");
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");
  }
  if (ClassNamesWithSubParts.Size() == 0)
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetBomModePdmNodeType -> no part classes with sub-parts");
  // At least one class with sub-parts is a precondition: its first entry is the type of an
  // ordinary product and also the fallback for leaf files. The lists count from 1.
  KDN_CHECK_ASSERT(ClassNamesWithSubParts.Size() > 0);
  // A schema may have no class without sub-parts. With the lists {A, B} with and {} without
  // sub-parts, a leaf file gets A; with {C} without sub-parts it gets C.
  const CATUnicodeString usLeafPartClass =
      ClassNamesWithoutSubParts.Size() > 0 ? ClassNamesWithoutSubParts[1] : ClassNamesWithSubParts[1];

  // The archive type: at once while archives are used (a failed lookup
  // fails), else only where the node type needs it.
  CATUnicodeString usArchiveType;
  bool bArchiveTypeKnown = false;
  // Looks the archive type up at most once successfully. The flag is set after success, so a
  // failed lookup is not remembered as an answer.
  auto ArchiveType = [&]() -> HRESULT {
    if (bArchiveTypeKnown) return S_OK;
    const HRESULT hrType = PTL::GetArchiveDocumentType(&usArchiveType);
    if (FAILED(hrType)) return hrType;
    bArchiveTypeKnown = true;
    if (usArchiveType.GetLengthInChar() == 0) KDN_TRACE("KDNPdmSessionUtil::GetCatiaFileClassInfo(RVQARCHIVE) !");
    return S_OK;
  };
  if (KDNPdmSessionUtil::UseRVQArchives()) KDN_CHECK_HR(ArchiveType(), "KDNPdmSessionUtil::GetCatiaFileClassInfo");

  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "GetPsnNodeType");

  CATUnicodeString usResult;
  CATBoolean bIsCatiaFileType = FALSE;
  const KDNCatiaFileClass FileClass = CatiaFileClassStringToEnum(usPsnNodeType);
  if (usPsnNodeType == usCATPRODUCT) {
    CATBoolean bParentPdmPartExists = FALSE, bCanHaveSubParts = FALSE;
    KDN_CHECK_HR(GetParentPdmPartInfo(&bParentPdmPartExists, &bCanHaveSubParts), "GetParentPdmPartInfo");
    // A product needs a class with sub-parts, but a father linked to a part that cannot have
    // sub-parts leaves no room for one below it. The product then becomes a structure archive,
    // which is a file and not a part. With no linked father, or a father that may have sub-parts,
    // it gets the first class with sub-parts.
    if (bParentPdmPartExists && !bCanHaveSubParts) {
      KDN_CHECK_HR(ArchiveType(), "KDNPdmSessionUtil::GetCatiaFileClassInfo");
      usResult = usArchiveType;
      bIsCatiaFileType = TRUE;
    } else {
      usResult = ClassNamesWithSubParts[1];
    }
  } else if (PTL::IsLeafFileClass(FileClass)) {
    if (bPartTypeOnly) {
      usResult = usLeafPartClass;
    } else {
      // This value remains the result, with success returned, when the session treats the class as
      // non-BOM but gives a null or empty type list.
      usResult = "<invalid>";
      CATListValCATUnicodeString* pTypeList = NULL;  // owned by the session
      unsigned char bIsBomClass = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(FileClass, NULL, NULL, &pTypeList, KDN_BOM_TYPE_NONBOM,
                                                            &bIsBomClass),
                   "KDNPdmSessionUtil::GetCatiaFileClassInfo");
      // The session decides per file class whether a leaf file becomes a part or a document. A BOM
      // class gets the leaf part class with the flag left FALSE; otherwise the first type of the
      // session's list is taken and the flag is TRUE.
      if (bIsBomClass) {
        usResult = usLeafPartClass;
      } else {
        if (pTypeList && pTypeList->Size() > 0) usResult = (*pTypeList)[1];
        bIsCatiaFileType = TRUE;
      }
    }
  } else if (usPsnNodeType == usRVQARCHIVE) {
    KDN_CHECK_HR(ArchiveType(), "KDNPdmSessionUtil::GetCatiaFileClassInfo");
    usResult = usArchiveType;
    bIsCatiaFileType = TRUE;
  } else {
    // Reached by drawings, processes, design tables, broken links and strings that are not known.
    // The type is cleared before the failure, and GetPdmNodeType looks afterwards whether a broken
    // link was the cause.
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetBomModePdmNodeType -> PSN node type [", usPsnNodeType,
                   "] not supported yet");
    *pusBomModePdmNodeType = "";
    KDN_RETURN_FAIL;
  }
  *pusBomModePdmNodeType = usResult;
  if (pbIsCatiaFileType) *pbIsCatiaFileType = bIsCatiaFileType;
  KDN_RETURN_OK;
}

// Derives the document type of the node's file class, without looking at the father or the
// schema's part classes. The result is written on success alone.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetNonBomModePdmNodeType(CATUnicodeString* pusNonBomModePdmNodeType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetNonBomModePdmNodeType");
  KDN_CHECK_ASSERT(pusNonBomModePdmNodeType != NULL);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "GetPsnNodeType");
  const KDNCatiaFileClass FileClass = CatiaFileClassStringToEnum(usPsnNodeType);
  CATUnicodeString usResult;
  // Products and parts must have a document type in the session, so a failed lookup fails the
  // call. CATPart is also a leaf class, which is why this test has to come before the leaf test
  // with its milder handling.
  if (FileClass == KDN_CATIAFILECLASS_CATPRODUCT || FileClass == KDN_CATIAFILECLASS_CATPART) {
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaFileClassInfo(FileClass, &usResult, NULL, NULL, KDN_BOM_TYPE_NONBOM),
                 "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  } else if (PTL::IsLeafFileClass(FileClass)) {
    const HRESULT hr =
        KDNPdmSessionUtil::GetCatiaFileClassInfo(FileClass, &usResult, NULL, NULL, KDN_BOM_TYPE_NONBOM);
    // For CGR, V4 models and generic shapes a missing document type is tolerated: the type is ""
    // and the call succeeds. GetPdmBomInfo then reads such a type as non-BOM, as "" is no part
    // class.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usResult = "";
    }
  } else if (FileClass == KDN_CATIAFILECLASS_RVQARCHIVE) {
    KDN_CHECK_HR(PTL::GetArchiveDocumentType(&usResult), "KDNPdmSessionUtil::GetCatiaFileClassInfo");
    if (usResult.GetLengthInChar() == 0) KDN_TRACE("KDNPdmSessionUtil::GetCatiaFileClassInfo(RVQARCHIVE) !");
  } else {
    KDN_TRACE("PSN node type [", usPsnNodeType, "] not supported yet");
    KDN_RETURN_FAIL;
  }
  *pusNonBomModePdmNodeType = usResult;
  KDN_RETURN_OK;
}

// ---- the BOM type -----------------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmBomInfo(KDNBomType* pBomType, CATBoolean bMarkAuxFile,
                                               KDNContextProcess iContextProcess) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPdmBomInfo");
  KDN_CHECK_ASSERT(pBomType != NULL);
  // Without BOM part structure there are no BOM nodes at all, so neither links nor marks are
  // asked.
  if (!KDNPdmSessionUtil::UseBomPartStructure()) {
    *pBomType = KDN_BOM_TYPE_NONBOM;
    KDN_RETURN_OK;
  }
  KDNILinkToKdn_var spILinkToKdnOnThis(this);
  KDN_CHECK_VAR(spILinkToKdnOnThis);
  CATBoolean bProdStrucNodeExists = FALSE;
  KDN_CHECK_HR(spILinkToKdnOnThis->ProdStrucPdmNodeExists(&bProdStrucNodeExists, NULL, NULL),
               "spILinkToKdnOnThis->ProdStrucPdmNodeExists");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);

  unsigned char bIsAuxFile = FALSE;
  HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProductOnThis, &bIsAuxFile, NULL, FALSE);
  // Success means that the registry has a mark for the product, and bIsAuxFile has a meaning just
  // in that case. It is saved because hr is reused below.
  const bool bAuxFileMarkKnown = SUCCEEDED(hr);
  KDNErrorUtil::ForgetError(hr);
  // A node with a product structure counterpart is BOM unless it is marked as an auxiliary file.
  // An unknown mark is enough for BOM here, while further down it means that the search has to go
  // on.
  if (bProdStrucNodeExists) {
    *pBomType = (bAuxFileMarkKnown && bIsAuxFile) ? KDN_BOM_TYPE_NONBOM : KDN_BOM_TYPE_BOM;
    KDN_RETURN_OK;
  }
  // Without counterpart a known mark settles it either way: TRUE gives non-BOM, FALSE gives BOM,
  // and the node type is not asked.
  if (bAuxFileMarkKnown) {
    *pBomType = bIsAuxFile ? KDN_BOM_TYPE_NONBOM : KDN_BOM_TYPE_BOM;
    KDN_RETURN_OK;
  }

  CATUnicodeString usPdmNodeType;
  // With bMarkAuxFile set this call may write the mark that was missing above, so the next
  // question for the same product can end at the registry.
  hr = GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, bMarkAuxFile, iContextProcess);
  if (SUCCEEDED(hr)) {
    unsigned char bIsPart = FALSE;
    KDN_CHECK_HR(PTL::IsPartClass(usPdmNodeType, &bIsPart), "KDNSchemaUtil::GetPartClassNames");
    *pBomType = bIsPart ? KDN_BOM_TYPE_BOM : KDN_BOM_TYPE_NONBOM;
    KDN_RETURN_OK;
  }
  // No type could be found, as for a broken link. The failure is absorbed and the father's BOM
  // type is used in its place.
  KDNErrorUtil::ForgetError(hr);

  // The father decides.
  CATIProduct_var spIProductOnFather;
  hr = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  // At the top of the tree, or with a father that is no PSN node, BOM is the default.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "GetFatherProduct");
    KDNErrorUtil::ForgetError(hr);
    *pBomType = KDN_BOM_TYPE_BOM;
    KDN_RETURN_OK;
  }
  KDNIPsnNode_var spIPsnNodeOnFatherNode(spIProductOnFather);
  if (!spIPsnNodeOnFatherNode) {
    *pBomType = KDN_BOM_TYPE_BOM;
    KDN_RETURN_OK;
  }
  KDNBomType BomTypeOfFatherNode = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNodeOnFatherNode->GetPdmBomInfo(&BomTypeOfFatherNode, TRUE, iContextProcess),
               "spIPsnNodeOnFatherNode->GetPdmBomInfo");
  // Non-BOM is inherited downwards. Any other answer of the father, KDN_BOM_TYPE_INVALID included,
  // gives BOM.
  if (BomTypeOfFatherNode == KDN_BOM_TYPE_NONBOM) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmBomInfo -> BomTypeOfFatherNode == KDN_BOM_TYPE_NONBOM");
    *pBomType = KDN_BOM_TYPE_NONBOM;
  } else {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmBomInfo -> BomTypeOfFatherNode != KDN_BOM_TYPE_NONBOM");
    *pBomType = KDN_BOM_TYPE_BOM;
  }
  KDN_RETURN_OK;
}

// Tells whether the father is linked to a PDM part and whether that part accepts sub-parts. FALSE
// for the second value means something only if the first is TRUE, so callers must test both: a
// missing father, or a father without part, gives FALSE and FALSE with success.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetParentPdmPartInfo(CATBoolean* pbParentPdmPartExists, CATBoolean* pbCanHaveSubParts) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetParentPdmPartInfo");
  KDN_CHECK_ASSERT(pbParentPdmPartExists != NULL);
  KDN_CHECK_ASSERT(pbCanHaveSubParts != NULL);
  *pbParentPdmPartExists = FALSE;
  *pbCanHaveSubParts = FALSE;
  CATIProduct_var spIProductOnFather;
  HRESULT hr = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (FAILED(hr) || !spIProductOnFather) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // IsReference reports by its HRESULT, so a failure means that the father is an instance. The
  // link is then asked on the reference product; if there is none, the instance itself is used.
  if (FAILED(spIProductOnFather->IsReference())) {
    CATIProduct_var spIProductOnReference = spIProductOnFather->GetReferenceProduct();
    if (!!spIProductOnReference) spIProductOnFather = spIProductOnReference;
  }
  KDNILinkToKdn_var spILinkToKdnOnFatherNode(spIProductOnFather);
  KDN_CHECK_VAR(spILinkToKdnOnFatherNode);
  CATBoolean bExists = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDN_CHECK_HR(spILinkToKdnOnFatherNode->ProdStrucPdmNodeExists(&bExists, NULL, &spIPdmObjNodeOnPart),
               "spILinkToKdnOnFatherNode->ProdStrucPdmNodeExists");
  if (!bExists || !spIPdmObjNodeOnPart) KDN_RETURN_OK;
  *pbParentPdmPartExists = TRUE;
  CATBoolean bIsPartNode = FALSE, bCanHaveSubParts = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnPart, &bIsPartNode, NULL, &bCanHaveSubParts),
               "KDNPdmGraphUtil::IsPartNode");
  *pbCanHaveSubParts = bCanHaveSubParts;
  unsigned char bIsNonBom = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::GetIsNonBomFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnPart), &bIsNonBom),
               "KDNInfoUtil::GetIsNonBomFromPdm");
  // A non-BOM father that is no part node is a document, and the part rules do not limit its
  // children. Example: IsPartNode gives FALSE for both values and the node is non-BOM, so the
  // result becomes TRUE and a product below it gets a part class, not the archive type. A non-BOM
  // father that is a part node keeps the graph's answer.
  if (bIsNonBom && !bIsPartNode) *pbCanHaveSubParts = TRUE;
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetParentPdmPartInfo -> '", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnPart),
                 "' bIsPartNode:(", bIsPartNode ? "TRUE" : "FALSE", ")", " bIsNonBom:(", bIsNonBom ? "TRUE" : "FALSE",
                 ")");
  KDN_RETURN_OK;
}

// Climbs the father chain until it meets an archive root. The test starts at the father, so an
// archive root is not under itself, though it may lie under another one.
HRESULT KDNEPsnNodeOnASMPRODUCT::IsUnderRvqArchiveRoot(CATBoolean* pbIsUnderRvqArchiveRoot) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::IsUnderRvqArchiveRoot");
  KDN_CHECK_ASSERT(pbIsUnderRvqArchiveRoot != NULL);
  *pbIsUnderRvqArchiveRoot = FALSE;
  // Without archives in the session no product is an archive root.
  if (!KDNPdmSessionUtil::UseRVQArchives()) KDN_RETURN_OK;
  KDNIPsnNode_var spIPsnNode(this);
  KDN_CHECK_VAR(spIPsnNode);
  for (;;) {
    CATIProduct_var spIProductOnFather;
    HRESULT hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    // No further father means that the top was reached without meeting a root. This is the normal
    // end of the loop and gives FALSE with success.
    if (FAILED(hr) || !spIProductOnFather) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    spIPsnNode = KDNIPsnNode_var(spIProductOnFather);
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bIsRoot = FALSE;
    // A failure here is passed on and not read as "no root". Both callers in this code then go on
    // as if the node were not in an archive.
    KDN_CHECK_HR(spIPsnNode->IsRvqArchiveRoot(&bIsRoot, NULL), "spIPsnNode->IsRvqArchiveRoot");
    if (bIsRoot) {
      *pbIsUnderRvqArchiveRoot = TRUE;
      KDN_RETURN_OK;
    }
  }
}

// ---- types offered to the user ---------------------------------------------------------------------

CATBoolean KDNEPsnNodeOnASMPRODUCT::IsAdditionalBomAllowed(const CATListValCATUnicodeString& PartClassNamesWithSubParts) {
  // Used in sessions without BOM part structure to decide whether part classes may be offered next
  // to the file type. The father has to be able to carry a part: it is missing, it is already
  // linked to PDM, or the user chose for it an additional part type that accepts sub-parts.
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::IsAdditionalBomAllowed");
  CATIProduct_var spIProductOnFather;
  HRESULT hr = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (FAILED(hr) || !spIProductOnFather) {
    KDNErrorUtil::ForgetError(hr);
    return TRUE;
  }
  KDNILinkToKdn_var spILinkToKdnOnFather(spIProductOnFather);
  if (!spILinkToKdnOnFather) return FALSE;
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spIPdmRelNode;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  hr = spILinkToKdnOnFather->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNode, &spIPdmObjNodeOnPart,
                                                        &spIPdmObjNodeOnFile);
  KDNErrorUtil::ForgetError(hr);
  // A failed link question is treated like an unlinked father, so the additional type still gets
  // its chance.
  if (SUCCEEDED(hr) && bExist) return TRUE;
  CATUnicodeString usAdditionalType;
  hr = g_KDNLoadManager.GetPsnNodeRefAttr(spIProductOnFather, "AdditionalPdmPartTypeForNonBom", &usAdditionalType,
                                          FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) usAdditionalType = "";
  // Locate gives a position counted from 1, or 0 if the type is not in the list. A father whose
  // additional type is a class without sub-parts therefore gives FALSE, as nothing can be placed
  // below it.
  return (usAdditionalType.GetLengthInChar() > 0 && PartClassNamesWithSubParts.Locate(usAdditionalType) > 0) ? TRUE
                                                                                                           : FALSE;
}

// Builds the offer from the file type and the session's settings, removes what the father's class
// forbids, and turns the rest into command header ids. The ids are appended, so entries already in
// the caller's list remain.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetPdmNodeTypeCommandHeaderIds(CATListValCATUnicodeString* pCommandHeaderIdList,
                                                                const CATBoolean& bMarkCurrentType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetPdmNodeTypeCommandHeaderIds");
  KDN_CHECK_ASSERT(pCommandHeaderIdList != NULL);

  CATBoolean bIsUnderRvqArchiveRoot = FALSE;
  HRESULT hr = IsUnderRvqArchiveRoot(&bIsUnderRvqArchiveRoot);
  KDNErrorUtil::ForgetError(hr);
  // Nodes in an archive share its type and leave nothing to choose, so the list gets no entry and
  // the call succeeds. The same holds below for a node that already has PDM counterparts.
  if (SUCCEEDED(hr) && bIsUnderRvqArchiveRoot) KDN_RETURN_OK;

  KDNILinkToKdn_var spILinkToKdnOnThis(this);
  KDN_CHECK_VAR(spILinkToKdnOnThis);
  CATBoolean bExist = FALSE;
  {
    KDNIPdmRelNode_var spIPdmRelNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdnOnThis->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNode, &spIPdmObjNodeOnPart,
                                                                &spIPdmObjNodeOnFile),
                 "spILinkToKdnOnThis->CorrespondingPdmNodesExist");
  }
  if (bExist) KDN_RETURN_OK;

  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATUnicodeString usFileName, usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProductOnThis, &usFileName, &usFileType),
               "KDNFileUtil::GetReferenceFileName");

  CATUnicodeString usArchiveType;
  // The lookup is made directly and not through GetArchiveDocumentType. A failure thus takes the
  // archive out of the offer but does not cost the user the whole menu, even while archives are in
  // use.
  hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_RVQARCHIVE, &usArchiveType, NULL, NULL,
                                                KDN_BOM_TYPE_NONBOM);
  if (FAILED(hr) || usArchiveType.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    usArchiveType = "";
    KDN_TRACE("KDNPdmSessionUtil::GetCatiaFileClassInfo(RVQARCHIVE) not successful");
  }

  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  CATListValCATUnicodeString PartClassNames, PartClassNamesWithSubParts, PartClassNamesWithoutSubParts;
  // If neither condition holds, the class lists stay empty. Appending them below then adds
  // nothing, and the offer consists of file types.
  if (bBomMode || KDNSchemaUtil::SelectPartClassType()) {
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&PartClassNames, &PartClassNamesWithSubParts,
                                                  &PartClassNamesWithoutSubParts),
                 "KDNSchemaUtil::GetPartClassNames");
    KDN_CHECK_ASSERT(PartClassNamesWithSubParts.Size() > 0);
  }

  CATBoolean bParentIsLeafPart = FALSE;
  // The father's part limits the offer in BOM mode alone. In the other mode IsAdditionalBomAllowed
  // takes over that role.
  if (bBomMode) {
    CATBoolean bParentPdmPartExists = FALSE, bCanHaveSubParts = FALSE;
    KDN_CHECK_HR(GetParentPdmPartInfo(&bParentPdmPartExists, &bCanHaveSubParts), "GetParentPdmPartInfo");
    bParentIsLeafPart = (bParentPdmPartExists && !bCanHaveSubParts) ? TRUE : FALSE;
  }

  CATBoolean bSubNodesHavePdmNodes = FALSE;
  // Sub-nodes with PDM counterparts rule out the archive as a choice. If the question fails, they
  // count as having none.
  hr = SubNodesHaveCorrespondingPdmNodes(&bSubNodesHavePdmNodes);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetPdmNodeTypeCommandHeaderIds -> SubNodesHaveCorrespondingPdmNodes !");
    KDNErrorUtil::ForgetError(hr);
    bSubNodesHavePdmNodes = FALSE;
  }

  const unsigned char bUseNonBom3DCadDocs = KDNPdmSessionUtil::UseNonBom3DCadDocs();
  CATListValCATUnicodeString PossiblePdmNodeTypes;
  const KDNCatiaFileClass FileClass = CatiaFileClassStringToEnum(usFileType);
  // Example in BOM mode with non-BOM documents allowed: two classes with sub-parts and a father
  // that accepts children give three entries, the two classes and CATProduct. If archives are in
  // use, an archive type is known and no sub-node has a counterpart, the archive is the fourth. A
  // leaf father takes the two classes away.
  if (usFileType == usCATPRODUCT) {
    if (bBomMode) {
      if (!bParentIsLeafPart) PossiblePdmNodeTypes.Append(PartClassNamesWithSubParts);
      if (bUseNonBom3DCadDocs) PossiblePdmNodeTypes.Append(usCATPRODUCT);
    } else if (IsAdditionalBomAllowed(PartClassNamesWithSubParts)) {
      PossiblePdmNodeTypes.Append(PartClassNamesWithSubParts);
      PossiblePdmNodeTypes.Append(usCATPRODUCT);
    } else {
      PossiblePdmNodeTypes.Append(usCATPRODUCT);
    }
    if (!bSubNodesHavePdmNodes && usArchiveType.GetLengthInChar() > 0 && KDNPdmSessionUtil::UseRVQArchives())
      PossiblePdmNodeTypes.Append(usRVQARCHIVE);
  } else if (usFileType.GetLengthInChar() > 0 &&
             (usFileType == usCATPART || FileClass == KDN_CATIAFILECLASS_CGR ||
              FileClass == KDN_CATIAFILECLASS_V4MODEL ||
              (FileClass >= KDN_CATIAFILECLASS_GENERICSHAPE1 && FileClass <= KDN_CATIAFILECLASS_GENERICSHAPE5))) {
    // Same pattern as for products, but the classes offered are those without sub-parts.
    // IsAdditionalBomAllowed still gets the list with sub-parts, because it judges the father and
    // not this node. File types matching neither branch get an empty offer.
    if (bBomMode) {
      if (!bParentIsLeafPart) PossiblePdmNodeTypes.Append(PartClassNamesWithoutSubParts);
      if (bUseNonBom3DCadDocs) PossiblePdmNodeTypes.Append(usFileType);
    } else {
      if (IsAdditionalBomAllowed(PartClassNamesWithSubParts))
        PossiblePdmNodeTypes.Append(PartClassNamesWithoutSubParts);
      PossiblePdmNodeTypes.Append(usFileType);
    }
  }

  // The current type only for marking the offer: a menu never writes marks
  // into the load registry.
  CATUnicodeString usCurrentType;
  CATBoolean bCurrentIsCatiaFileType = FALSE;
  KDN_CHECK_HR(GetPdmNodeType(&usCurrentType, NULL, &bCurrentIsCatiaFileType, NULL, FALSE,
                              KDN_CONTEXT_PROCESS_DEFAULT),
               "GetPdmNodeType");

  CATHashTabKDNHashTableStringValue DisallowedHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100);
  // If the check fails the menu is still built; types entered in the table before the failure are
  // still removed from the offer.
  hr = CheckDisallowedChildNodeTypesForParent(&DisallowedHt);
  if (FAILED(hr)) {
    KDN_TRACE("CheckDisallowedChildNodeTypesForParent !");
    KDNErrorUtil::ForgetError(hr);
  }
  if (KDNDebugUtil::IsTraceOn()) {
    int iPosition = 0;
    while (KDNHashTableValue* pValue = DisallowedHt.Next(iPosition)) KDN_TRACE("disallowed '", pValue->GetKey(), "'");
    KDN_TRACE("Size(before):", PossiblePdmNodeTypes.Size());
  }
  // Runs backwards because RemovePosition moves the later entries down. Removing position 2 of {A,
  // B, C} puts C at 2; a forward loop would go on with 3 and miss it.
  for (int i = PossiblePdmNodeTypes.Size(); i >= 1; i--) {
    CATUnicodeString usDummy;
    // The presence of the key decides, the value is not used. The offer holds part class names and
    // CATIA file-type strings, so a forbidden file type has to be listed by its file-type string
    // to match.
    const HRESULT hrFind = KDNHtUtil::GetValue(DisallowedHt, PossiblePdmNodeTypes[i], &usDummy);
    KDNErrorUtil::ForgetError(hrFind);
    if (SUCCEEDED(hrFind)) {
      KDN_TRACE("removing type '", PossiblePdmNodeTypes[i], "'");
      PossiblePdmNodeTypes.RemovePosition(i);
    }
  }
  KDN_TRACE("Size(after):", PossiblePdmNodeTypes.Size());
  (void)KDNHashTableUtil::RemoveAll(&DisallowedHt, TRUE);

  // The user's current choice among the offered types.
  CATUnicodeString usCurrentChoice = usCurrentType;
  // For a file type usCurrentType is a PDM document class, while the offer names files by their
  // CATIA file type, so the two would not match. The choice is translated first: an additional
  // part type picked for the node wins if it is a part class of the schema, otherwise the PSN node
  // type is taken.
  if (bCurrentIsCatiaFileType) {
    CATUnicodeString usAdditionalType;
    hr = g_KDNLoadManager.GetPsnNodeRefAttr(spIProductOnThis, "AdditionalPdmPartTypeForNonBom", &usAdditionalType,
                                            FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) usAdditionalType = "";
    CATListValCATUnicodeString AllPartClassNames;
    if (usAdditionalType.GetLengthInChar() > 0) {
      // If the classes cannot be read, the list stays empty, Locate finds nothing and the PSN node
      // type is used.
      hr = KDNSchemaUtil::GetPartClassNames(&AllPartClassNames, NULL, NULL);
      KDNErrorUtil::ForgetError(hr);
    }
    if (usAdditionalType.GetLengthInChar() > 0 && AllPartClassNames.Locate(usAdditionalType) > 0) {
      usCurrentChoice = usAdditionalType;
    } else {
      KDN_CHECK_HR(GetPsnNodeType(&usCurrentChoice, NULL, NULL, NULL), "GetPsnNodeType");
    }
  }
  for (int i = 1; i <= PossiblePdmNodeTypes.Size(); i++) {
    KDN_TRACE("PossiblePdmNodeType ", PossiblePdmNodeTypes[i]);
    // No entry is active if the caller wants no marking, or if the current choice is not in the
    // offer, for example because the father's class forbids it.
    const unsigned char bActive = (bMarkCurrentType && PossiblePdmNodeTypes[i] == usCurrentChoice) ? TRUE : FALSE;
    CATUnicodeString usId;
    KDN_CHECK_HR(KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(bActive, PossiblePdmNodeTypes[i], &usId),
                 "KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString");
    pCommandHeaderIdList->Append(usId);
  }
  KDN_RETURN_OK;
}

// Fills the table with the types that the father's schema class forbids for new children. It adds
// nothing when there is no father, when the father's type is not defined in the schema, or when
// the setting is absent or empty; those cases succeed and mean that nothing is forbidden.
HRESULT KDNEPsnNodeOnASMPRODUCT::CheckDisallowedChildNodeTypesForParent(
    CATHashTabKDNHashTableStringValue* pDisallowedChildNodeTypesHt) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::CheckDisallowedChildNodeTypesForParent");
  KDN_CHECK_ASSERT(pDisallowedChildNodeTypesHt != NULL);
  CATIProduct_var spIProductOnFather;
  HRESULT hr = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (FAILED(hr) || !spIProductOnFather) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDNIPsnNode_var spIPsnNodeOnFatherNode(spIProductOnFather);
  KDN_CHECK_VAR(spIPsnNodeOnFatherNode);
  // A check only reads: no auxiliary-file mark is written for the father.
  CATUnicodeString usFatherType;
  KDN_CHECK_HR(spIPsnNodeOnFatherNode->GetPdmNodeType(&usFatherType, NULL, NULL, NULL, FALSE,
                                                      KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnFatherNode->GetPdmNodeType");
  unsigned char bIsDefined = FALSE;
  KDNSchemaNode* pSchemaNode = NULL;
  // Gives the schema node along with the answer. The node is asserted after the test of
  // bIsDefined, since a class that is not defined has no settings to read.
  KDN_CHECK_HR(KDNSchemaUtil::PdmClassIsDefined(usFatherType, &bIsDefined, &pSchemaNode),
               "KDNSchemaUtil::PdmClassIsDefined");
  if (!bIsDefined) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::CheckDisallowedChildNodeTypesForParent -> '", usFatherType,
                   "' is not defined in schema file!");
    KDN_RETURN_OK;
  }
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  // A class that does not set "DisallowChildNodeTypesForCreate" forbids
  // nothing (most classes do not set it).
  CATUnicodeString usDisallowed;
  hr = pSchemaNode->GetSettingValue("DisallowChildNodeTypesForCreate", &usDisallowed);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", usFatherType, "' sets no DisallowChildNodeTypesForCreate");
    KDN_RETURN_OK;
  }
  KDN_TRACE("DisallowChildNodeTypesForCreate:'", usDisallowed, "'");
  if (usDisallowed.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATListValCATUnicodeString Types;
  // The setting is a list separated by "|": "A|B" gives the keys A and B. Each type is stored as
  // its own value because lookups need the key alone.
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usDisallowed, "|", &Types), "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Types.Size(); i++)
    KDN_CHECK_HR(KDNHtUtil::SetValue(Types[i], Types[i], pDisallowedChildNodeTypesHt), "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// Maps a file-type string to its enumerator by exact comparison, the first match winning. A string
// that is not known, an empty one that matches none of the names, or a broken link ends as
// KDN_CATIAFILECLASS_INVALID, which callers sort into their "not supported" branch.
KDNCatiaFileClass KDNEPsnNodeOnASMPRODUCT::CatiaFileClassStringToEnum(const CATUnicodeString& usCatiaFileClass) {
  if (usCatiaFileClass == usCATPRODUCT) return KDN_CATIAFILECLASS_CATPRODUCT;
  if (usCatiaFileClass == usCATPART) return KDN_CATIAFILECLASS_CATPART;
  if (usCatiaFileClass == usCATDRAWING) return KDN_CATIAFILECLASS_CATDRAWING;
  if (usCatiaFileClass == "CATProcess") return KDN_CATIAFILECLASS_CATPROCESS;
  if (usCatiaFileClass == usRVQARCHIVE) return KDN_CATIAFILECLASS_RVQARCHIVE;
  if (usCatiaFileClass == usCGR) return KDN_CATIAFILECLASS_CGR;
  if (usCatiaFileClass == "DesignTable") return KDN_CATIAFILECLASS_DESIGNTABLE;
  if (usCatiaFileClass == usV4MODEL) return KDN_CATIAFILECLASS_V4MODEL;
  // An empty string is kept away from the generic shape names, so it cannot match one of them that
  // is itself empty.
  if (usCatiaFileClass.GetLengthInChar() > 0) {
    // The order of the array must follow the enumerators, because the index is added to the first
    // of them. A match with usGENERICSHAPE_3 is found at i = 2 and gives
    // KDN_CATIAFILECLASS_GENERICSHAPE1 + 2.
    const CATUnicodeString* GenericShapes[5] = {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3,
                                                &usGENERICSHAPE_4, &usGENERICSHAPE_5};
    for (int i = 0; i < 5; i++)
      if (usCatiaFileClass == *GenericShapes[i])
        return static_cast<KDNCatiaFileClass>(KDN_CATIAFILECLASS_GENERICSHAPE1 + i);
  }
  return KDN_CATIAFILECLASS_INVALID;
}
