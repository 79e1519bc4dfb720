// Giving a product its PDM node type: a part class of the schema (a BOM
// node) or the PDM document type of a CATIA file class (a non-BOM node,
// possibly an auxiliary file of a part). Setting the type also types the new
// sub-products (those without PDM counterpart) and keeps the load registry's
// structure-archive mark in step.
//
// Order of the writes: a refused change writes nothing; the product's own
// type and auxiliary-file mark are stored before its sub-products are
// re-typed, so that a failure on the way leaves at worst sub-products
// untouched, never sub-products typed for a type their parent does not have.

#include "CATError.h"
#include "CATIProduct.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNILinkToKdn.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

extern KDNLoadManager g_KDNLoadManager;

namespace KDNPsnPdmTypeSetLocal {

// Whether the PDM class is the structure archive's document type in this
// session. A session without archives has none: there "RVQArchive" is a
// type like any other and marks no archive root.
HRESULT IsArchiveType(const CATUnicodeString& usPdmClass, unsigned char* pbIsArchiveType) {
  *pbIsArchiveType = FALSE;
  return KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, usPdmClass, pbIsArchiveType);
}

// Whether sub-products given this class belong to a structure archive: the
// archive's file type name "RVQArchive" or the session's archive type (the
// type set is the converted one, so the name alone would never match where
// the session has an archive type).
HRESULT IsArchiveClassForChildren(const CATUnicodeString& usPdmClass, unsigned char* pbIsArchiveType) {
  *pbIsArchiveType = FALSE;
  if (usPdmClass == usRVQARCHIVE) {
    *pbIsArchiveType = TRUE;
    return S_OK;
  }
  return IsArchiveType(usPdmClass, pbIsArchiveType);
}

}  // namespace KDNPsnPdmTypeSetLocal

namespace PTSL = KDNPsnPdmTypeSetLocal;

HRESULT KDNEPsnNodeOnASMPRODUCT::SetPdmNodeType(const CATUnicodeString& usPdmNodeType,
                                                const CATUnicodeString& usAuxPartType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetPdmNodeType");
  KDN_CHECK_ASSERT(usPdmNodeType != "");
  KDN_CHECK_HR(InvalidateCacheInformation(), "InvalidateCacheInformation");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetPdmNodeType -> spIProductOnThis:'",
                 KDNTraceUtil::GetNodeString(spIProductOnThis), "', usPdmNodeType:[", usPdmNodeType, "]");

  // A CATIA document type name stands for the PDM class of its documents.
  CATUnicodeString usNewType = usPdmNodeType;
  {
    CATUnicodeString usPdmClass;
    const HRESULT hr = KDNPdmSessionUtil::CatDocTypeCatToPdm(usPdmNodeType, &usPdmClass, FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usPdmClass.GetLengthInChar() > 0) {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetPdmNodeType -> changing string 'usPdmNodeType' from '",
                     usPdmNodeType, "' to '", usPdmClass, "'.");
      usNewType = usPdmClass;
    }
  }

  CATUnicodeString usCurrentType;
  KDN_CHECK_HR(g_KDNLoadManager.GetPdmNodeType(spIProductOnThis, &usCurrentType, FALSE),
               "g_KDNLoadManager.GetPdmNodeType");
  if (usNewType == usCurrentType) {
    unsigned char bIsAuxFile = FALSE;
    CATUnicodeString usCurrentAuxPartType;
    const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProductOnThis, &bIsAuxFile, &usCurrentAuxPartType,
                                                                 FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bIsAuxFile && usCurrentAuxPartType == usAuxPartType) KDN_RETURN_OK;
  }

  CATListValCATUnicodeString PartClassNames;
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&PartClassNames, NULL, NULL), "KDNSchemaUtil::GetPartClassNames");
  const bool bIsBom = PartClassNames.Locate(usNewType) > 0;

  // A BOM node under a non-BOM father is refused before anything is written.
  if (bIsBom && KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
    CATIProduct_var spIProductOnFather;
    const HRESULT hr = GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spIProductOnFather) {
      KDNIPsnNode_var spIPsnNodeOnFatherNode(spIProductOnFather);
      KDN_CHECK_VAR(spIPsnNodeOnFatherNode);
      KDNBomType FatherBomType = KDN_BOM_TYPE_INVALID;
      KDN_CHECK_HR(spIPsnNodeOnFatherNode->GetPdmBomInfo(&FatherBomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                   "spIPsnNodeOnFatherNode->GetPdmBomInfo");
      if (FatherBomType == KDN_BOM_TYPE_NONBOM) {
        KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetPdmNodeType -> parent is non-BOM, setting to BOM not possible !");
        CATError* pInformation = KDNMessageUtil::NoBomUnderNonBomInformation(spIProductOnFather);
        KDN_CHECK_ASSERT(pInformation != NULL);
        KDN_RETURN_ERROR(pInformation);
      }
    }
  }

  {
    const HRESULT hr = g_KDNLoadManager.Unset2DCatProdChildWasBomNode(spIProductOnThis);
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.Unset2DCatProdChildWasBomNode");
    KDNErrorUtil::ForgetError(hr);
  }

  // The product's own type and marks.
  if (bIsBom)
    KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnThis, FALSE, "", FALSE),
                 "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  else
    KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnThis, TRUE, usAuxPartType, FALSE),
                 "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  KDN_CHECK_HR(g_KDNLoadManager.SetPdmNodeType(spIProductOnThis, usNewType, FALSE), "g_KDNLoadManager.SetPdmNodeType");

  // Then the new sub-products.
  if (bIsBom) {
    KDN_CHECK_HR(SetNewChildrenToClass(usNewType, TRUE), "SetNewChildrenToClass");
  } else if (usAuxPartType.GetLengthInChar() == 0 || PartClassNames.Locate(usAuxPartType) <= 0) {
    KDN_CHECK_HR(SetNewChildrenToClass(usNewType, FALSE), "SetNewChildrenToClass");
  }

  // Last the structure-archive mark: the walk over the sub-products above
  // does not descend below an archive root.
  unsigned char bIsArchiveType = FALSE;
  KDN_CHECK_HR(PTSL::IsArchiveType(usNewType, &bIsArchiveType), "KDNPdmSessionUtil::IsCatiaFileClass");
  if (bIsArchiveType) {
    unsigned char bIsRoot = FALSE;
    const HRESULT hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spIProductOnThis, &bIsRoot, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !bIsRoot)
      KDN_CHECK_HR(g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(spIProductOnThis, TRUE, ""),
                   "g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot");
  } else {
    KDN_CHECK_HR(g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(spIProductOnThis, FALSE, ""),
                 "g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot");
  }

  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetNewChildrenToClass(const CATUnicodeString& usClass, CATBoolean bIsBom) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetNewChildrenToClass");
  // Children whose reference is not loaded cannot be typed: left out.
  CATListValCATBaseUnknown_var References;
  KDN_CHECK_HR(GetAllReferenceChildNodes(&References, KDN_BOM_TYPE_ALL, NULL, KDN_CONTEXT_PROCESS_DEFAULT, TRUE),
               "GetAllReferenceChildNodes");
  const int iSize = References.Size();
  for (int k = 1; k <= iSize; k++) {
    const int i = bIsBom ? k : iSize + 1 - k;
    CATIProduct_var spProductOnChild(References[i]);
    if (!spProductOnChild) continue;
    KDN_CHECK_HR(SetChildNodeToClass(usClass, bIsBom, i, iSize, &spProductOnChild), "SetChildNodeToClass");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetChildNodeToClass(const CATUnicodeString& usClass, CATBoolean bIsBom, int iPosition,
                                                     int iNbChildren, CATIProduct_var* pspProductOnChild) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetChildNodeToClass");
  KDN_CHECK_ASSERT(pspProductOnChild != NULL);
  KDNILinkToKdn_var spILinkToKdnOnChild(*pspProductOnChild);
  if (!spILinkToKdnOnChild) KDN_RETURN_OK;
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  const HRESULT hrExist = spILinkToKdnOnChild->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel,
                                                                          &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile);
  if (FAILED(hrExist)) {
    // Whether the child has PDM nodes is unknown: it keeps its type.
    KDN_CHECK_HR_TRACE(hrExist, "spILinkToKdnOnChild->CorrespondingPdmNodesExist");
    KDNErrorUtil::ForgetError(hrExist);
    KDN_RETURN_OK;
  }
  if (bExist) {
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetChildNodeToClass -> (", iPosition, "/", iNbChildren,
                   "): PDM nodes exist:'", KDNTraceUtil::GetNodeString(spIPdmRelNodeOnPartRel), "' / '",
                   KDNTraceUtil::GetNodeString(spIPdmObjNodeOnPart), "' / '",
                   KDNTraceUtil::GetNodeString(spIPdmObjNodeOnFile), "', continuing");
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetChildNodeToClass -> (", iPosition, "/", iNbChildren,
                 "): setting child PSN node to non-BOM");
  KDNIPsnNode_var spIPsnNodeOnChild(*pspProductOnChild);
  KDN_CHECK_VAR(spIPsnNodeOnChild);
  if (bIsBom) {
    CATUnicodeString usChildType;
    CATBoolean bIsCatiaFileType = FALSE;
    KDN_CHECK_HR(spIPsnNodeOnChild->GetPdmNodeType(&usChildType, NULL, &bIsCatiaFileType, NULL, TRUE,
                                                   KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnChild->GetPdmNodeType");
    if (bIsCatiaFileType)
      KDN_CHECK_HR(spIPsnNodeOnChild->SetDefaultPdmNodeType(KDN_BOM_TYPE_BOM), "spIPsnNodeOnChild->SetDefaultPdmNodeType");
    KDN_RETURN_OK;
  }
  unsigned char bIsArchiveType = FALSE;
  KDN_CHECK_HR(PTSL::IsArchiveClassForChildren(usClass, &bIsArchiveType), "KDNPdmSessionUtil::IsCatiaFileClass");
  if (bIsArchiveType)
    KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(*pspProductOnChild, TRUE, "", FALSE),
                 "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  else
    KDN_CHECK_HR(spIPsnNodeOnChild->SetDefaultPdmNodeType(KDN_BOM_TYPE_NONBOM),
                 "spIPsnNodeOnChild->SetDefaultPdmNodeType");
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetDefaultPdmNodeType(const KDNBomType& BomType) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetDefaultPdmNodeType");
  KDN_CHECK_ASSERT((BomType == KDN_BOM_TYPE_BOM) || (BomType == KDN_BOM_TYPE_NONBOM));
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "GetPsnNodeType");

  CATUnicodeString usDefaultType;
  if (BomType == KDN_BOM_TYPE_BOM) {
    CATListValCATUnicodeString PartClassNamesWithSubParts, PartClassNamesWithoutSubParts;
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(NULL, &PartClassNamesWithSubParts, &PartClassNamesWithoutSubParts),
                 "KDNSchemaUtil::GetPartClassNames");
    KDN_CHECK_ASSERT(PartClassNamesWithSubParts.Size() > 0);
    KDN_CHECK_ASSERT(PartClassNamesWithoutSubParts.Size() > 0);
    const bool bIsGenericShape =
        usPsnNodeType.GetLengthInChar() > 0 &&
        (usPsnNodeType == usGENERICSHAPE_1 || usPsnNodeType == usGENERICSHAPE_2 || usPsnNodeType == usGENERICSHAPE_3 ||
         usPsnNodeType == usGENERICSHAPE_4 || usPsnNodeType == usGENERICSHAPE_5);
    if (usPsnNodeType == usCATPRODUCT || usPsnNodeType == usCATDRAWING) {
      usDefaultType = PartClassNamesWithSubParts[1];
    } else if (usPsnNodeType == usCATPART || usPsnNodeType == usV4MODEL || usPsnNodeType == usCGR ||
               usPsnNodeType == usRVQARCHIVE || bIsGenericShape) {
      usDefaultType = PartClassNamesWithoutSubParts[1];
    } else {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetDefaultPdmNodeType -> ", "(BOM) PSN type '", usPsnNodeType,
                     "' not supported here !");
      KDN_RETURN_FAIL;
    }
  } else {
    KDN_CHECK_HR(KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(usPsnNodeType, &usDefaultType, NULL, TRUE),
                 "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  }

  {
    KDNIPsnNode_var spIPsnNodeOnThis(this);
    KDN_CHECK_VAR(spIPsnNodeOnThis);
    CATUnicodeString usExistingType, usExistingPartType;
    CATBoolean bIsCatiaFileType = FALSE;
    KDN_CHECK_HR(spIPsnNodeOnThis->GetPdmNodeType(&usExistingType, NULL, &bIsCatiaFileType, &usExistingPartType, FALSE,
                                                  KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnThis->GetPdmNodeType");
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetDefaultPdmNodeType -> '", KDNTraceUtil::GetNodeString(CATIProduct_var(this)),
                   "' existing type:'", usExistingType, "', is CATIA file:'", bIsCatiaFileType,
                   "', existing part type:'", usExistingPartType, "'");
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetDefaultPdmNodeType -> new type: ", " BomType:'",
                   KDNTraceUtil::GetBomTypeString(BomType), "', usPsnNodeType:'", usPsnNodeType, ", usPdmType:'",
                   usDefaultType, "'");
  }
  KDN_CHECK_HR(SetPdmNodeType(usDefaultType, ""), "SetPdmNodeType");
  KDN_RETURN_OK;
}
