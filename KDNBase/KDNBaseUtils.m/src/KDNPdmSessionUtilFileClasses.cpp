// The PDM session: CATIA file classes, their PDM classes and check-in/out
// formats, and the mapping between CATIA document types and PDM classes.

#include "KDNPdmSessionUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"

namespace {

// What a missing session attribute of a class does to
// GetCatiaPdmDocumentInformation.
enum MissingEffect { kIgnored, kPlainFailure, kError };

// One row ties a CATIA file class to its document type, to the two session attributes that
// configure it and to the reaction when one of them is missing. The methods below read these rows
// instead of switching over the class, so a property of a class is changed in one place.
struct FileClassRow {
  // Held by address, so the row follows the shared string and keeps no copy. It is NULL in row 0,
  // so the row of the invalid class must not be dereferenced for its document type.
  const CATUnicodeString* pusDocType;  // the CATIA document type (a shared string)
  const char* pcTypeAttr;              // session attribute: the PDM classes
  const char* pcFormatAttr;            // session attribute: the check-in/out format
  // The two effects are independent of each other. A missing CGR type is ignored while a missing
  // CGR format is an error; for design tables a missing type is a plain failure without a message,
  // and a missing format is an error.
  MissingEffect TypeMissing;
  MissingEffect FormatMissing;
  // This is only half of the answer: GetCatiaFileClassInfo reports a part structure when
  // UseBomPartStructure() agrees as well.
  bool bPartStructure;  // its files stand for parts of the BOM part structure
};

// Indexed by the file class (0 is invalid).
const FileClassRow& Row(int iClass) {
  // The order of the rows must follow the numeric values of KDNCatiaFileClass, because the class
  // is used directly as the index. A class added at the end of the enumeration needs its row here
  // too: the array would grow with KDN_CATIAFILECLASS_LAST, and a row left out would be filled
  // with null pointers.
  static const FileClassRow Rows[KDN_CATIAFILECLASS_LAST + 1] = {
      {NULL, "", "", kError, kError, false},
      {&usCATPRODUCT, "CATProductType", "CATProductCheckInOutFormat", kError, kError, true},
      {&usCATPART, "CATPartType", "CATPartCheckInOutFormat", kError, kError, true},
      {&usCATDRAWING, "CATDrawingType", "CATDrawingCheckInOutFormat", kError, kError, false},
      {&usRVQARCHIVE, "RVQArchiveType", "RVQArchiveCheckInOutFormat", kIgnored, kIgnored, false},
      {&usCGR, "CATCgrType", "CATCgrCheckInOutFormat", kIgnored, kError, true},
      {&usDESIGNTABLE, "CATDesignTableType", "CATDesignTableCheckInOutFormat", kPlainFailure, kError, false},
      {&usV4MODEL, "CATV4ModelType", "CATV4ModelCheckInOutFormat", kIgnored, kError, true},
      {&usCATALOG, "CatalogType", "CatalogCheckInOutFormat", kIgnored, kError, false},
      {&usCATPROCESS, "CATProcessType", "CATProcessCheckInOutFormat", kIgnored, kError, false},
      {&usGENERICSHAPE_1, "GenericShapeType1", "GenericShapeCheckInOutFormat1", kIgnored, kError, true},
      {&usGENERICSHAPE_2, "GenericShapeType2", "GenericShapeCheckInOutFormat2", kIgnored, kError, true},
      {&usGENERICSHAPE_3, "GenericShapeType3", "GenericShapeCheckInOutFormat3", kIgnored, kError, true},
      {&usGENERICSHAPE_4, "GenericShapeType4", "GenericShapeCheckInOutFormat4", kIgnored, kError, true},
      {&usGENERICSHAPE_5, "GenericShapeType5", "GenericShapeCheckInOutFormat5", kIgnored, kError, true}};
  // The index is not checked here. Callers pass one of the constants or test the range first.
  return Rows[iClass];
}

// Protects the index into the rows; a class that arrives as a parameter has to pass this or an
// equal test before Row is called.
bool IsValidClass(int iClass) { return iClass >= KDN_CATIAFILECLASS_FIRST && iClass <= KDN_CATIAFILECLASS_LAST; }

// Products, parts and drawings are the classes a session has to configure. The answer is handed to
// the list look-up as its last argument, 1 for these three and 0 for the others.
bool IsRequiredClass(int iClass) {
  return iClass == KDN_CATIAFILECLASS_CATPRODUCT || iClass == KDN_CATIAFILECLASS_CATPART ||
         iClass == KDN_CATIAFILECLASS_CATDRAWING;
}

// CatDocTypeCatToPdm tries these in a second round, after the document types with a fixed meaning,
// and the lowest number that matches wins.
const KDNCatiaFileClass kGenericShapes[5] = {KDN_CATIAFILECLASS_GENERICSHAPE1, KDN_CATIAFILECLASS_GENERICSHAPE2,
                                             KDN_CATIAFILECLASS_GENERICSHAPE3, KDN_CATIAFILECLASS_GENERICSHAPE4,
                                             KDN_CATIAFILECLASS_GENERICSHAPE5};

}  // namespace

// Looks up the PDM classes configured for one file class. Success guarantees a list with at least
// one entry, and callers rely on that by using the pointer or its first entry directly. The output
// is written on success only. The callers here read the list and do not delete it.
HRESULT KDNPdmSessionUtil::GetCatiaPdmDocumentTypePtrs(const KDNCatiaFileClass& CatiaFileClass,
                                                       CATListValCATUnicodeString** ppTypeList) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCatiaPdmDocumentTypePtrs");
  // The invalid class is treated as a wrong call and asserted, while another value out of range is
  // traced and ends in a plain failure below.
  KDN_CHECK_ASSERT(CatiaFileClass != KDN_CATIAFILECLASS_INVALID);
  KDN_CHECK_ASSERT(ppTypeList != NULL);
  if (!IsValidClass(CatiaFileClass)) {
    KDN_TRACE("file class ", (int)CatiaFileClass, " not supported");
    KDN_RETURN_FAIL;
  }

  CATListValCATUnicodeString* pTypeList = NULL;
  HRESULT hr = GetPdmSessionListAttribute(Row(CatiaFileClass).pcTypeAttr, &pTypeList,
                                          IsRequiredClass(CatiaFileClass) ? 1 : 0);
  KDN_CHECK_HR(hr, "GetPdmSessionListAttribute");
  // An attribute that exists but yields no entries is handled like a missing one.
  if (!pTypeList || pTypeList->Size() == 0) KDN_RETURN_FAIL;
  *ppTypeList = pTypeList;
  KDN_RETURN_OK;
}

// Builds on GetCatiaPdmDocumentTypePtrs and derives the individual answers from its list. Each
// output may be NULL and is then skipped, so a caller asks just for what it needs.
HRESULT KDNPdmSessionUtil::GetCatiaFileClassInfo(const KDNCatiaFileClass& CatiaFileClass,
                                                 CATUnicodeString* pusMainPdmClass, unsigned char* pbMoreThanOne,
                                                 CATListValCATUnicodeString** ppTypeList, const KDNBomType& BomType,
                                                 unsigned char* pbPartStructure) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCatiaFileClassInfo");
  KDN_CHECK_ASSERT((CatiaFileClass >= KDN_CATIAFILECLASS_FIRST) && (CatiaFileClass <= KDN_CATIAFILECLASS_LAST));
  KDN_CHECK_ASSERT((BomType == KDN_BOM_TYPE_NONBOM) || (BomType == KDN_BOM_TYPE_BOM));

  CATListValCATUnicodeString* pTypeList = NULL;
  // Whatever the reason of the look-up, the caller sees a plain failure. No output has been
  // written at this point.
  if (FAILED(GetCatiaPdmDocumentTypePtrs(CatiaFileClass, &pTypeList)) || !pTypeList) {
    KDN_TRACE("no PDM classes for the file class ", (int)CatiaFileClass, " ('", Row(CatiaFileClass).pcTypeAttr, "')");
    KDN_RETURN_FAIL;
  }

  if (pbPartStructure) *pbPartStructure = (Row(CatiaFileClass).bPartStructure && UseBomPartStructure()) ? TRUE : FALSE;
  // CATIA lists count from 1, so this is the first entry: the order in the session setting decides
  // which class is the main one. For a list of two classes the first is returned here and
  // pbMoreThanOne becomes TRUE.
  if (pusMainPdmClass && pTypeList->Size() > 0) *pusMainPdmClass = (*pTypeList)[1];
  if (pbMoreThanOne) *pbMoreThanOne = pTypeList->Size() > 1 ? TRUE : FALSE;
  // This hands on the pointer from the look-up and not a copy, so changing the list through it
  // would change what the look-up returned.
  if (ppTypeList) *ppTypeList = pTypeList;
  KDN_RETURN_OK;
}

// Joins the PDM classes of all file classes into one list without duplicates. The required classes
// must be configured, the others add what they have. IsCatiaFileType fills its cache from the
// result.
HRESULT KDNPdmSessionUtil::GetAllCatiaFileClasses(CATListValCATUnicodeString* pAllCatiaFileClasses) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetAllCatiaFileClasses");
  KDN_CHECK_ASSERT(pAllCatiaFileClasses != NULL);
  // Entries from the caller are dropped first, so the result does not depend on what the list held
  // before.
  pAllCatiaFileClasses->RemoveAll();

  const KDNCatiaFileClass Required[3] = {KDN_CATIAFILECLASS_CATPART, KDN_CATIAFILECLASS_CATPRODUCT,
                                         KDN_CATIAFILECLASS_CATDRAWING};
  for (const KDNCatiaFileClass FileClass : Required) {
    CATListValCATUnicodeString* pTypeList = NULL;
    HRESULT hr = GetCatiaPdmDocumentTypePtrs(FileClass, &pTypeList);
    // A required class without PDM classes ends the call. The list may then already hold the
    // classes found so far, for instance those of parts when products are missing, so it must not
    // be used after a failure. The check also protects the dereference that follows.
    KDN_CHECK_HR(hr, "GetCatiaPdmDocumentTypePtrs");
    pAllCatiaFileClasses->Append(*pTypeList);
  }

  const KDNCatiaFileClass Optional[11] = {
      KDN_CATIAFILECLASS_RVQARCHIVE,    KDN_CATIAFILECLASS_CATALOG,       KDN_CATIAFILECLASS_CATPROCESS,
      KDN_CATIAFILECLASS_CGR,           KDN_CATIAFILECLASS_DESIGNTABLE,   KDN_CATIAFILECLASS_V4MODEL,
      KDN_CATIAFILECLASS_GENERICSHAPE1, KDN_CATIAFILECLASS_GENERICSHAPE2, KDN_CATIAFILECLASS_GENERICSHAPE3,
      KDN_CATIAFILECLASS_GENERICSHAPE4, KDN_CATIAFILECLASS_GENERICSHAPE5};
  for (const KDNCatiaFileClass FileClass : Optional) {
    CATListValCATUnicodeString* pTypeList = NULL;
    // The look-up is made directly and not through GetCatiaPdmDocumentTypePtrs, and its failure is
    // passed over: a site that does not use a class simply adds nothing for it.
    if (SUCCEEDED(GetPdmSessionListAttributeInternal(Row(FileClass).pcTypeAttr, &pTypeList, 0)) && pTypeList)
      pAllCatiaFileClasses->Append(*pTypeList);
  }
  // One PDM class may be configured for several file classes, and it should be listed once.
  pAllCatiaFileClasses->RemoveDuplicates();
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetCatiaFileBaseClass(CATUnicodeString* pusCatiaFileBaseClass) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCatiaFileBaseClass");
  KDN_CHECK_ASSERT(pusCatiaFileBaseClass!= NULL);
  // Two look-ups are nested here: GetCatiaFileType gives the name of the attribute,
  // "CatiaFileType" or "CadFileType" depending on the environment table, and the session gives the
  // value stored under it.
  HRESULT hr = GetPdmSessionStringAttribute(GetCatiaFileType(), pusCatiaFileBaseClass, 1);
  KDN_CHECK_HR(hr, "GetPdmSessionStringAttribute");
  KDN_RETURN_OK;
}

// Tells whether a PDM class belongs to any CATIA file class. The first successful call collects
// all classes in a hash table, and later calls only search it. While the flag stays set, a change
// of the session attributes does not show in the answers.
HRESULT KDNPdmSessionUtil::IsCatiaFileType(const CATUnicodeString& usPdmClassName, unsigned char* pbIsCatiaFileType) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::IsCatiaFileType");
  KDN_CHECK_ASSERT(usPdmClassName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbIsCatiaFileType != NULL);
  *pbIsCatiaFileType = FALSE;

  CATHashTabKDNHashTableStringValue* pCache = CatiaFileClassesTable();
  if (!s_CatiaFileClassesHashTableIsInitialized) {
    // An earlier attempt may have stopped after some inserts with the flag still unset, so the
    // table is emptied before it is filled again.
    KDNHashTableUtil::RemoveAll(pCache, 1);
    CATListValCATUnicodeString AllClasses;
    HRESULT hr = GetAllCatiaFileClasses(&AllClasses);
    // Leaving here keeps the flag unset, so the next call tries to fill the table again instead of
    // answering from an incomplete one.
    KDN_CHECK_HR(hr, "GetAllCatiaFileClasses");
    for (int i = 1; i <= AllClasses.Size(); i++) {
      KDNHashTableStringValue* pValue = new KDNHashTableStringValue(AllClasses[i], AllClasses[i]);
      hr = KDNHashTableUtil::Insert(pValue, pCache, 1, 0);
      // The check below leaves the method on failure, so the entry that did not get into the table
      // has to be released before it.
      if (FAILED(hr)) delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
    // Set only after the last insert, since from now on a miss in the table means no.
    s_CatiaFileClassesHashTableIsInitialized = TRUE;
  }

  KDNHashTableValue* pFound = NULL;
  // A class that is not found is a regular answer: the flag stays FALSE and the call succeeds.
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmClassName, pCache, &pFound, 0)) && pFound) *pbIsCatiaFileType = TRUE;
  KDN_RETURN_OK;
}

// Asks for one file class whether the PDM class belongs to it, by three tests in turn: the common
// base class, the configured list and the unsplit attribute value. The first match answers yes. No
// match is FALSE with a success code.
HRESULT KDNPdmSessionUtil::IsCatiaFileClass(const KDNCatiaFileClass& CatiaFileClass,
                                            const CATUnicodeString& usPdmClassName,
                                            unsigned char* pbIsCatiaFileClass) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::IsCatiaFileClass");
  KDN_CHECK_ASSERT(CatiaFileClass != KDN_CATIAFILECLASS_INVALID);
  KDN_CHECK_ASSERT(usPdmClassName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbIsCatiaFileClass != NULL);
  *pbIsCatiaFileClass = FALSE;

  CATUnicodeString usBaseClass;
  const HRESULT hrBase = GetCatiaFileBaseClass(&usBaseClass);
  KDN_CHECK_HR_TRACE(hrBase, "GetCatiaFileBaseClass");
  // The base class matches whichever file class was asked for. The test comes before the range
  // check, so it also holds for a value beyond the last class. If the base class cannot be read,
  // this is traced and the remaining tests still decide.
  if (SUCCEEDED(hrBase) && usBaseClass == usPdmClassName) {
    *pbIsCatiaFileClass = TRUE;
    KDN_RETURN_OK;
  }
  if (!IsValidClass(CatiaFileClass)) KDN_RETURN_OK;

  // A class without PDM classes in the session answers no: looked up
  // without the error object the document-type look-up makes for it.
  CATListValCATUnicodeString* pTypeList = NULL;
  // Locate gives the position counted from 1, and 0 when the name is not in the list.
  if (SUCCEEDED(GetPdmSessionListAttributeInternal(Row(CatiaFileClass).pcTypeAttr, &pTypeList,
                                                   IsRequiredClass(CatiaFileClass) ? 1 : 0)) &&
      pTypeList && pTypeList->Locate(usPdmClassName) > 0) {
    *pbIsCatiaFileClass = TRUE;
    KDN_RETURN_OK;
  }

  CATUnicodeString usRawTypes;
  // The last test compares the attribute as one whole string, for a value that the list look-up
  // did not deliver as an entry of its own.
  if (SUCCEEDED(GetPdmSessionStringAttributeInternal(Row(CatiaFileClass).pcTypeAttr, &usRawTypes, 0)) &&
      usRawTypes == usPdmClassName)
    *pbIsCatiaFileClass = TRUE;
  KDN_RETURN_OK;
}

// Maps a CATIA document type to the main PDM class configured for it. The document type first
// selects a file class, then GetCatiaFileClassInfo supplies the first class of its list. The
// output is written on success only.
HRESULT KDNPdmSessionUtil::CatDocTypeCatToPdm(const CATUnicodeString& usCatiaDocType, CATUnicodeString* pusPdmClassName,
                                              const unsigned char& bBomMode) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CatDocTypeCatToPdm");
  KDN_CHECK_ASSERT(pusPdmClassName != NULL);

  // The search stops at the first match, so this order is also the precedence among the types.
  const KDNCatiaFileClass Order[9] = {KDN_CATIAFILECLASS_CATPART,    KDN_CATIAFILECLASS_CATPRODUCT,
                                      KDN_CATIAFILECLASS_CATDRAWING, KDN_CATIAFILECLASS_RVQARCHIVE,
                                      KDN_CATIAFILECLASS_CGR,        KDN_CATIAFILECLASS_DESIGNTABLE,
                                      KDN_CATIAFILECLASS_V4MODEL,    KDN_CATIAFILECLASS_CATALOG,
                                      KDN_CATIAFILECLASS_CATPROCESS};
  KDNCatiaFileClass Found = KDN_CATIAFILECLASS_INVALID;
  for (const KDNCatiaFileClass FileClass : Order)
    if (usCatiaDocType.Compare(*Row(FileClass).pusDocType) >= 1) {
      Found = FileClass;
      break;
    }
  // Generic shapes get their turn only if none of the nine types matched, and not at all for an
  // empty document type.
  if (Found == KDN_CATIAFILECLASS_INVALID && usCatiaDocType.GetLengthInChar() > 0)
    for (const KDNCatiaFileClass FileClass : kGenericShapes)
      if (usCatiaDocType.Compare(*Row(FileClass).pusDocType) >= 1) {
        Found = FileClass;
        break;
      }
  if (Found == KDN_CATIAFILECLASS_INVALID) {
    KDN_ERROR_TRACE_LINE("[", usCatiaDocType, "] is not a CATIA document type. : assertion FAILED -> ERROR ( ",
                         __FILE__, " : line ", __LINE__, " )");
    KDN_RETURN_FAIL;
  }

  CATUnicodeString usMainPdmClass;
  const KDNBomType BomType = bBomMode ? KDN_BOM_TYPE_BOM : KDN_BOM_TYPE_NONBOM;
  // Just the main class is needed, so the other outputs are passed as NULL.
  HRESULT hr = GetCatiaFileClassInfo(Found, &usMainPdmClass, NULL, NULL, BomType, NULL);
  // The class information fails only when the session gives the class no PDM
  // class: the user is told which setting the site lacks.
  if (FAILED(hr)) return SessionSettingMissingReturn(Row(Found).pcTypeAttr, 1);
  *pusPdmClassName = usMainPdmClass;
  KDN_RETURN_OK;
}

// The way back from a PDM class to the CATIA document type. The cached question in IsCatiaFileType
// sorts out foreign classes first, so the search class by class runs only for names that are known
// to belong to CATIA.
HRESULT KDNPdmSessionUtil::CatDocTypePdmToCat(const CATUnicodeString& usPdmClassName, CATUnicodeString* pusCatiaDocType,
                                              KDNCatiaFileClass* pCatiaFileClass) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CatDocTypePdmToCat");
  KDN_CHECK_ASSERT(pusCatiaDocType != NULL);

  // Only the answer counts: a failure of the question (an empty class name,
  // a session without a required class) leaves the answer no.
  unsigned char bIsCatiaFileType = FALSE;
  KDNErrorUtil::ForgetError(IsCatiaFileType(usPdmClassName, &bIsCatiaFileType));
  // On this exit the document type is left as the caller passed it, whereas a search that runs
  // through without a match resets it.
  if (!bIsCatiaFileType) KDN_RETURN_FAIL;

  // When one PDM class is configured for several file classes, the earliest in this order wins. A
  // class listed under both "CATPartType" and "CATProductType" is reported as a part, so
  // reordering the entries changes results.
  const KDNCatiaFileClass Order[14] = {
      KDN_CATIAFILECLASS_CATPART,       KDN_CATIAFILECLASS_CATPRODUCT,    KDN_CATIAFILECLASS_CATDRAWING,
      KDN_CATIAFILECLASS_RVQARCHIVE,    KDN_CATIAFILECLASS_CGR,           KDN_CATIAFILECLASS_DESIGNTABLE,
      KDN_CATIAFILECLASS_V4MODEL,       KDN_CATIAFILECLASS_CATALOG,       KDN_CATIAFILECLASS_CATPROCESS,
      KDN_CATIAFILECLASS_GENERICSHAPE1, KDN_CATIAFILECLASS_GENERICSHAPE2, KDN_CATIAFILECLASS_GENERICSHAPE3,
      KDN_CATIAFILECLASS_GENERICSHAPE4, KDN_CATIAFILECLASS_GENERICSHAPE5};
  for (const KDNCatiaFileClass FileClass : Order) {
    unsigned char bIsThisCatDocClass = FALSE;
    // The check writes the document type and the file class itself when it matches, so the loop
    // only has to look at the flag and stop.
    HRESULT hr = CatDocTypePdmToCatCheck(usPdmClassName, FileClass, *Row(FileClass).pusDocType, pusCatiaDocType,
                                         pCatiaFileClass, &bIsThisCatDocClass);
    KDN_CHECK_HR(hr, "CatDocTypePdmToCatCheck");
    if (bIsThisCatDocClass) KDN_RETURN_OK;
  }
  *pusCatiaDocType = "";
  KDN_RETURN_FAIL;
}

// One step of the search in CatDocTypePdmToCat: it asks IsCatiaFileClass and copies the given
// document type and class to the outputs on a match. Both of these outputs may be NULL.
HRESULT KDNPdmSessionUtil::CatDocTypePdmToCatCheck(const CATUnicodeString& usPdmClassName,
                                                   const KDNCatiaFileClass& CatiaFileClass,
                                                   const CATUnicodeString& usCatiaDocType,
                                                   CATUnicodeString* pusCatiaDocType,
                                                   KDNCatiaFileClass* pCatiaFileClass,
                                                   unsigned char* pbIsThisCatDocClass) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::CatDocTypePdmToCatCheck");
  KDN_CHECK_ASSERT(pbIsThisCatDocClass != NULL);
  *pbIsThisCatDocClass = FALSE;
  unsigned char bIsCatiaFileClass = FALSE;
  HRESULT hr = IsCatiaFileClass(CatiaFileClass, usPdmClassName, &bIsCatiaFileClass);
  KDN_CHECK_HR(hr, "IsCatiaFileClass");
  // No match is a success with the flag at FALSE, which lets the caller go on with the next class;
  // an error code would stop its loop.
  if (!bIsCatiaFileClass) KDN_RETURN_OK;
  if (pusCatiaDocType) *pusCatiaDocType = usCatiaDocType;
  if (pCatiaFileClass) *pCatiaFileClass = CatiaFileClass;
  *pbIsThisCatDocClass = TRUE;
  KDN_RETURN_OK;
}

// Reads the PDM class and the check-in/out format of a file class. Either output may be NULL, and
// its attribute is then neither read nor missed. What a missing attribute does is decided by the
// row of the class: it is ignored, fails plainly or names the setting to the user.
HRESULT KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(KDNCatiaFileClass CatiaFileClass,
                                                          CATUnicodeString* pusPdmClass,
                                                          CATUnicodeString* pusCheckInOutFormat,
                                                          unsigned char bFromTypeList) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  KDN_CHECK_ASSERT(CatiaFileClass != KDN_CATIAFILECLASS_INVALID);
  if (!IsValidClass(CatiaFileClass)) {
    KDN_TRACE("file class ", (int)CatiaFileClass, " not supported");
    KDN_RETURN_FAIL;
  }
  const FileClassRow& row = Row(CatiaFileClass);

  CATListValCATUnicodeString* pTypeList = NULL;
  if (pusPdmClass) {
    HRESULT hr = S_OK;
    // The two sources differ in when the output is written. The plain string goes to pusPdmClass
    // at once, so it may be set even if the format fails later; from the list, the class is copied
    // only after the format has been dealt with.
    if (!bFromTypeList) {
      hr = GetPdmSessionStringAttributeInternal(row.pcTypeAttr, pusPdmClass, 0);
    } else {
      hr = GetPdmSessionListAttributeInternal(row.pcTypeAttr, &pTypeList, 0);
      if (FAILED(hr)) pTypeList = NULL;
    }
    // Without "CATPartType" the call ends with the message about the setting, without
    // "CATDesignTableType" it fails plainly, and without "CATCgrType" it goes on to the format.
    if (FAILED(hr)) {
      KDN_TRACE("'", row.pcTypeAttr, "' is not set");
      if (row.TypeMissing == kPlainFailure) KDN_RETURN_FAIL;
      // A class the site must give and does not: the message names it.
      if (row.TypeMissing == kError) return SessionSettingMissingReturn(row.pcTypeAttr, 1);
    }
  }

  if (pusCheckInOutFormat) {
    const HRESULT hr = GetPdmSessionStringAttributeInternal(row.pcFormatAttr, pusCheckInOutFormat, 0);
    // Only the RVQ archive ignores a missing format, so for that class the call can succeed with
    // neither attribute set. Success therefore does not prove that the outputs were filled.
    if (FAILED(hr)) {
      KDN_TRACE("'", row.pcFormatAttr, "' is not set");
      if (row.FormatMissing == kPlainFailure) KDN_RETURN_FAIL;
      if (row.FormatMissing == kError) return SessionSettingMissingReturn(row.pcFormatAttr, 1);
    }
  }

  if (bFromTypeList && pusPdmClass) {
    // The list can be missing here although the call goes on, namely when the look-up failed for a
    // class whose missing type is ignored.
    if (pTypeList && pTypeList->Size() > 0)
      *pusPdmClass = (*pTypeList)[1];
    else
      KDN_TRACE("no PDM class in '", row.pcTypeAttr, "', the output is left as it was");
  }
  KDN_RETURN_OK;
}

// Finds the file class for a node type and leaves the rest to the overload above, including the
// handling of missing attributes.
HRESULT KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(const CATUnicodeString& usPsnNodeType,
                                                          CATUnicodeString* pusPdmClass,
                                                          CATUnicodeString* pusCheckInOutFormat,
                                                          unsigned char bFromTypeList) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetCatiaPdmDocumentInformation");
  KDN_CHECK_ASSERT(usPsnNodeType.GetLengthInChar() > 0);

  const KDNCatiaFileClass Order[14] = {
      KDN_CATIAFILECLASS_CATPRODUCT,    KDN_CATIAFILECLASS_CATPART,       KDN_CATIAFILECLASS_CATDRAWING,
      KDN_CATIAFILECLASS_RVQARCHIVE,    KDN_CATIAFILECLASS_CGR,           KDN_CATIAFILECLASS_V4MODEL,
      KDN_CATIAFILECLASS_DESIGNTABLE,   KDN_CATIAFILECLASS_CATALOG,       KDN_CATIAFILECLASS_CATPROCESS,
      KDN_CATIAFILECLASS_GENERICSHAPE1, KDN_CATIAFILECLASS_GENERICSHAPE2, KDN_CATIAFILECLASS_GENERICSHAPE3,
      KDN_CATIAFILECLASS_GENERICSHAPE4, KDN_CATIAFILECLASS_GENERICSHAPE5};
  KDNCatiaFileClass Found = KDN_CATIAFILECLASS_INVALID;
  // The node type must equal the document type exactly. Order matters only if two rows carry the
  // same string; then the earlier one is taken.
  for (const KDNCatiaFileClass FileClass : Order)
    if (usPsnNodeType == *Row(FileClass).pusDocType) {
      Found = FileClass;
      break;
    }
  // An unknown type is only traced here. The class stays invalid, and the overload called next
  // rejects it by its assertion before it touches an output.
  if (Found == KDN_CATIAFILECLASS_INVALID) KDN_TRACE("unsupported usPsnNodeType '", usPsnNodeType, "'");

  HRESULT hr = GetCatiaPdmDocumentInformation(Found, pusPdmClass, pusCheckInOutFormat, bFromTypeList);
  KDN_CHECK_HR(hr, "GetCatiaPdmDocumentInformation");
  KDN_RETURN_OK;
}
