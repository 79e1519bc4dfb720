// The file behind a product of the product structure (its reference's
// document, or the shape of a component without a document of its own), the
// source file of a CGR cache file, PDM file classes of file names, the file of
// an editor's or window's document, and extensions of paths to be saved.

#include <cstdio>
#include <string>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATGetRealPath.h"
#include "CATIAProduct.h"
#include "CATIDocId.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilLocal.h"

namespace {

// The characters that follow the source path in the name of a CGR cache file
// (".%Y-%m-%d-%H.%M.%S.cgr").
const int kFuRefCgrCacheSuffixLength = 24;
const char* const kFuRefDriveLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The shape every shape test of the reference files uses.
const char* const kFuRefShapeName = "Default";

// The path of the product's "Default" shape as its automation product
// records it (whether the shape's document is in the session or not); empty
// when the product has no automation product or the read fails.
CATUnicodeString FuRefDefaultShapePath(const CATIProduct_var& spIProduct) {
  CATIAProduct* pIAProduct = KDNPsnTreeUtilAutomationOf(spIProduct);
  if (pIAProduct == NULL) return CATUnicodeString();
  CATBSTR bstrShapeName = NULL;
  CATBSTR bstrShapePath = NULL;
  CATUnicodeString usShapePath;
  if (SUCCEEDED(CATConvertToBSTR(kFuRefShapeName, &bstrShapeName)) &&
      SUCCEEDED(pIAProduct->GetShapePath(bstrShapeName, bstrShapePath)))
    usShapePath = CATBuildFromBSTR(bstrShapePath);
  CATFreeString(bstrShapePath);
  CATFreeString(bstrShapeName);
  pIAProduct->Release();
  return usShapePath;
}

// The name of the representation a component refers to ("" when it refers
// to none, or when its in-session product cannot tell).
CATUnicodeString FuRefComponentRepName(const CATIProduct_var& spIProduct) {
  const CATIProductInSession_var spIProductInSession(spIProduct);
  if (!spIProductInSession) return CATUnicodeString();
  CATUnicodeString usRepName;
  int iRepKind = 0;
  if (FAILED(spIProductInSession->GetComponentRepresentation(usRepName, iRepKind, 1))) return CATUnicodeString();
  return usRepName;
}

bool FuRefIsGenericShape(const CATUnicodeString& usExtension) {
  if (usExtension.GetLengthInChar() == 0) return false;
  return usExtension == usGENERICSHAPE_1 || usExtension == usGENERICSHAPE_2 || usExtension == usGENERICSHAPE_3 ||
         usExtension == usGENERICSHAPE_4 || usExtension == usGENERICSHAPE_5;
}

}  // namespace

HRESULT KDNFileUtil::GetReferenceFileName(const CATIProduct_var& spIProduct, CATUnicodeString* pusFileName,
                                          CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetReferenceFileName");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  *pusFileName = CATUnicodeString();
  unsigned char bIsEmbedded = 0;
  KDN_CHECK_HR(KDNPsnTreeUtil::IsEmbeddedComponentNode(spIProduct, &bIsEmbedded),
               "KDNPsnTreeUtil::IsEmbeddedComponentNode");

  if (!bIsEmbedded) {
    CATIProduct_var spIProductOnReference =
        spIProduct->IsReference() == S_OK ? spIProduct : spIProduct->GetReferenceProduct();
    if (!!spIProductOnReference) {
      KDN_CHECK_HR(GetFileName(spIProductOnReference, pusFileName, pusFileType), "GetFileName");
      KDN_RETURN_OK;
    }
  }

  // A component without a document of its own, or a product whose reference
  // is not loaded: the file of its "Default" shape, if it has one.
  const HRESULT hrShape = spIProduct->IsAssociatedToShape(kFuRefShapeName, MfDefault3DRep, TRUE);
  KDNErrorUtil::ForgetError(hrShape);
  CATUnicodeString usShapePath;
  if (SUCCEEDED(hrShape)) {
    const CATUnicodeString usPathRead = FuRefDefaultShapePath(spIProduct);
    if (usPathRead.GetLengthInChar() > 0) {
      CATUnicodeString usRealPath;
      if (CATGetRealPath(usPathRead, usRealPath) == 0) KDN_CHECK_HR(E_FAIL, "CATGetRealPath");
      usShapePath = usRealPath;
    }
  }
  if (usShapePath.GetLengthInChar() > 0) {
    unsigned char bExists = 0;
    KDN_CHECK_HR(FileExists(usShapePath, &bExists), "FileExists");
    if (!bExists) {
      if (pusFileType) *pusFileType = usBROKENLINK;
      KDN_RETURN_OK;
    }
  }

  if (FAILED(hrShape)) {
    CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
    if (!spIProductOnReference) {
      if (pusFileType) *pusFileType = usBROKENLINK;
      KDN_RETURN_OK;
    }
    KDN_CHECK_HR(GetFileName(spIProductOnReference, pusFileName), "GetFileName");
    if (pusFileType) {
      *pusFileType = usEMBCOMP;
      // A component that names a shape it does not have is a broken link,
      // unless the schema says such components are ignored.
      if (FuRefComponentRepName(spIProduct).GetLengthInChar() > 0) {
        CATBoolean bNeedsSpecialBehavior = FALSE;
        CATUnicodeString usBehavior;
        KDNIPsnNode_var spPsnNodeOnProduct = spIProduct;
        if (!!spPsnNodeOnProduct) {
          const HRESULT hr = spPsnNodeOnProduct->NeedsSpecialBehavior(usEMBCOMP, CATUnicodeString(),
                                                                      &bNeedsSpecialBehavior, &usBehavior);
          KDN_CHECK_HR_TRACE(hr, "spPsnNodeOnProduct->NeedsSpecialBehavior");
          KDNErrorUtil::ForgetError(hr);
          if (FAILED(hr)) bNeedsSpecialBehavior = FALSE;
        }
        if (!(bNeedsSpecialBehavior && usBehavior == usIGNORE_NODE)) *pusFileType = usBROKENLINK;
      }
    }
    KDN_RETURN_OK;
  }

  if (usShapePath.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATUnicodeString usShapeFileName;
  KDN_CHECK_HR(GetFileNameFromPathString(usShapePath, &usShapeFileName), "GetFileNameFromPathString");
  CATUnicodeString usExtension;
  KDN_CHECK_HR(GetFileExtensionFromFileName(usShapeFileName, &usExtension), "GetFileExtensionFromFileName");
  if (usExtension == usCGR) {
    CATUnicodeString usOrigFilePath;
    const HRESULT hr = GetOrigFilePathFromCgrCacheFilePath(usShapePath, usOrigFilePath, 0);
    if (SUCCEEDED(hr) && usOrigFilePath.GetLengthInChar() > 0) {
      KDN_CHECK_HR(GetFileNameFromPathString(usOrigFilePath, pusFileName), "GetFileNameFromPathString");
    } else {
      *pusFileName = usShapeFileName;
    }
  } else if (usExtension == usV4MODEL || usExtension == usCATPART || FuRefIsGenericShape(usExtension)) {
    *pusFileName = usShapeFileName;
  } else {
    KDN_TRACE_LINE("KDNFileUtil::GetReferenceFileName -> unknown component name [", usExtension, "]");
  }
  if (pusFileType) *pusFileType = usExtension;
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath(const CATUnicodeString& usCgrFilePath,
                                                         CATUnicodeString& usOrigFilePath, unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath");
  if (bTrace)
    KDN_TRACE_LINE("KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath, usCgrFilePath  = '", usCgrFilePath, "'");
  const int iLength = usCgrFilePath.GetLengthInChar();
  if (!FileHasExtension(usCgrFilePath, usCGR) || iLength <= kFuRefCgrCacheSuffixLength) return E_FAIL;
  usOrigFilePath = usCgrFilePath.SubString(0, iLength - kFuRefCgrCacheSuffixLength);
  // The cache folder, "#", the drive's index in hexadecimal, then the source
  // path without its drive.
  const int iHash = usOrigFilePath.SearchSubString("#");
  if (iHash < 0) return E_FAIL;
  usOrigFilePath = usOrigFilePath.SubString(iHash, usOrigFilePath.GetLengthInChar() - iHash);
  const int iSeparator = usOrigFilePath.SearchSubString(CATPathSeparatorString, 1);
  if (iSeparator < 2) return E_FAIL;
  const CATUnicodeString usHex = usOrigFilePath.SubString(1, iSeparator - 1);
  const std::string Hex = usHex.ConvertToStdString();
  unsigned int DriveIndex = 0;
  if (std::sscanf(Hex.c_str(), "%x", &DriveIndex) != 1) return E_FAIL;
  // Only 26 drive letters exist.
  if (DriveIndex > 25) return E_FAIL;
  const char acDrive[2] = {kFuRefDriveLetters[DriveIndex], '\0'};
  if (usOrigFilePath.ReplaceSubString("#", acDrive) != 0) return E_FAIL;
  if (usOrigFilePath.SearchSubString(usHex) != 1) return E_FAIL;
  usOrigFilePath.ReplaceSubString(usHex, ":");
  if (bTrace)
    KDN_TRACE_LINE("KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath, usOrigFilePath = '", usOrigFilePath, "'");
  return S_OK;
}

HRESULT KDNFileUtil::GetPdmFileClass(const CATUnicodeString& usFileName, CATUnicodeString* pusPdmFileClass) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetPdmFileClass");
  KDN_CHECK_ASSERT(usFileName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusPdmFileClass != NULL);
  CATUnicodeString usExtension;
  KDN_CHECK_HR(GetFileExtensionFromFileName(usFileName, &usExtension), "GetFileExtensionFromFileName");
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usExtension, pusPdmFileClass, 0),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetRootDocFileName(CATFrmEditor* pFrmEditor, CATUnicodeString* pusFileName,
                                        CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetRootDocFileName");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  if (pDocument == NULL) return E_FAIL;
  return GetFileName(pDocument, pusFileName, pusFileType);
}

HRESULT KDNFileUtil::GetRootDocFileName(CATFrmWindow* pFrmWindow, CATUnicodeString* pusFileName,
                                        CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetRootDocFileName");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  return GetRootDocFileName(pFrmEditor, pusFileName, pusFileType);
}

HRESULT KDNFileUtil::AddFileExtensionIfNecessary(CATDocument* pDocument, CATUnicodeString* pusFilePath,
                                                 const CATUnicodeString& usExtension) {
  KDN_DEBUG_SCOPE("KDNFileUtil::AddFileExtensionIfNecessary");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pusFilePath != NULL);
  CATUnicodeString usDotExtension = ".";
  if (usExtension.GetLengthInChar() > 0) {
    usDotExtension += usExtension;
  } else {
    CATIDocId* pIDocId = NULL;
    HRESULT hr = pDocument->GetDocId(&pIDocId);
    if (FAILED(hr) && pIDocId) {
      pIDocId->Release();
      pIDocId = NULL;
    }
    KDN_CHECK_HR(hr, "pDocument->GetDocId");
    KDN_CHECK_ASSERT(pIDocId != NULL);
    CATUnicodeString usType;
    hr = pIDocId->GetType(usType);
    pIDocId->Release();
    KDN_CHECK_HR(hr, "pIDocId->GetType");
    usDotExtension += usType;
  }
  const int iPathLength = pusFilePath->GetLengthInChar();
  const int iExtensionLength = usDotExtension.GetLengthInChar();
  if (iPathLength > iExtensionLength &&
      pusFilePath->SubString(iPathLength - iExtensionLength, iExtensionLength) != usDotExtension)
    *pusFilePath += usDotExtension;

  CATIProduct_var spIProductOnRoot;
  HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  if (FAILED(hr) || !spIProductOnRoot) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  const CATUnicodeString usPartNumber = spIProductOnRoot->GetPartNumber();
  if (usPartNumber.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATUnicodeString usFileName;
  KDN_CHECK_HR(GetFileNameFromPathString(*pusFilePath, &usFileName), "GetFileNameFromPathString");
  if (usFileName == usPartNumber) {
    // The file is named after the part number: the part number keeps its
    // own text and the document's extension follows it.
    KDN_TRACE_LINE("KDNFileUtil::AddFileExtensionIfNecessary -> usFileName:[", usFileName,
                   "] == usPartNumber:[", usPartNumber, "] -> adding extension to file name.");
    *pusFilePath += usDotExtension;
  }
  KDN_RETURN_OK;
}
