// The PDM session: the relation classes of the program's relation kinds and
// the structure relations of BOM and non-BOM mode.

#include "KDNPdmSessionUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionKept.h"

namespace {

// The session attribute naming the relation class; 0 for a class it has none
// for.
unsigned char RelationTypeAttrName(const KDNPdmRelClass& PdmRelClass, CATUnicodeString* pusAttrName) {
  // Yields the name of the session attribute that holds the class, not the class itself;
  // GetPdmRelationType looks that up. A new kind needs a case here and its own slot in
  // KeptRelationTypeOf, or its answer is not kept.
  switch (PdmRelClass) {
    case KDN_PDM_REL_CLASS_DOC_STRUCT: *pusAttrName = KDNPdmSessionUtil::GetDocStructRelType(); return 1;
    case KDN_PDM_REL_CLASS_DOC_TO_DRW: *pusAttrName = KDNPdmSessionUtil::GetDocToDrwRelType(); return 1;
    case KDN_PDM_REL_CLASS_MODEL_LINK: *pusAttrName = KDNPdmSessionUtil::GetModelLinkRelType(); return 1;
    case KDN_PDM_REL_CLASS_DRW_TO_2D_FILE: *pusAttrName = "CatiaDrwTo2DFileRelType"; return 1;
    case KDN_PDM_REL_CLASS_BOM_PART_STRUCT: *pusAttrName = "BomPartStructRelType"; return 1;
    case KDN_PDM_REL_CLASS_PART_TO_FILE: *pusAttrName = "KdnPartToCadDocRelation"; return 1;
    case KDN_PDM_REL_CLASS_PROCESS_PRODUCT: *pusAttrName = KDNPdmSessionUtil::GetCadProcessProductRelType(); return 1;
    case KDN_PDM_REL_CLASS_PROCESS_RESOURCES:
      *pusAttrName = KDNPdmSessionUtil::GetCadProcessResourcesRelType();
      return 1;
    default:
      KDN_TRACE_LINE("KDNPdmSessionUtil::GetPdmRelationType -> type <", (int)PdmRelClass, "> not supported !");
      return 0;
  }
}

// One remembered class. usType counts only while Stamp is current for the two change counters; it
// is never read without that test.
struct KeptRelationType {
  KDNPdmSessionKept::Stamp Stamp;
  CATUnicodeString usType;
};

// The kept answer of a relation kind; null for a kind the session names no
// class for.
KeptRelationType* KeptRelationTypeOf(const KDNPdmRelClass& PdmRelClass) {
  // One slot for each case below, shared by all calls in the process. The indexes must stay
  // distinct, or two kinds would return each other's class, and the array must grow with the
  // cases.
  static KeptRelationType s_Kept[8];
  switch (PdmRelClass) {
    case KDN_PDM_REL_CLASS_DOC_STRUCT: return &s_Kept[0];
    case KDN_PDM_REL_CLASS_DOC_TO_DRW: return &s_Kept[1];
    case KDN_PDM_REL_CLASS_MODEL_LINK: return &s_Kept[2];
    case KDN_PDM_REL_CLASS_DRW_TO_2D_FILE: return &s_Kept[3];
    case KDN_PDM_REL_CLASS_BOM_PART_STRUCT: return &s_Kept[4];
    case KDN_PDM_REL_CLASS_PART_TO_FILE: return &s_Kept[5];
    case KDN_PDM_REL_CLASS_PROCESS_PRODUCT: return &s_Kept[6];
    case KDN_PDM_REL_CLASS_PROCESS_RESOURCES: return &s_Kept[7];
    default: return nullptr;
  }
}

}  // namespace

HRESULT KDNPdmSessionUtil::GetPdmRelationType(const KDNPdmRelClass& PdmRelClass, CATUnicodeString* pusPdmRelType) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmRelationType");
  KDN_CHECK_ASSERT(PdmRelClass != KDN_PDM_REL_CLASS_INVALID);
  KDN_CHECK_ASSERT(pusPdmRelType != NULL);
  // The relation class found, kept per kind while the settings and the
  // environment names are unchanged; a kind without a class is looked up
  // each time (its failure makes the error).
  KeptRelationType* pKept = KeptRelationTypeOf(PdmRelClass);
  // While traces are on, kept answers are neither used nor renewed, so each call takes the full
  // path and its trace lines appear.
  const bool bTraces = KDNPdmSessionKept::TracesOn();
  if (pKept && !bTraces && pKept->Stamp.IsCurrent(s_ulSettingsChanges, s_ulEnvironmentChanges)) {
    *pusPdmRelType = pKept->usType;
    KDN_RETURN_OK;
  }
  // The counters are noted before the lookup and compared with their values after it. If the
  // lookup itself changes the settings, say from 5 to 6, the answer is still returned but not
  // kept, since it may rest on the older state.
  const unsigned long ulSettings = s_ulSettingsChanges, ulEnvironment = s_ulEnvironmentChanges;
  CATUnicodeString usAttrName;
  if (!RelationTypeAttrName(PdmRelClass, &usAttrName)) KDN_RETURN_FAIL;
  HRESULT hr = GetPdmSessionStringAttributeInternal(usAttrName, pusPdmRelType, 1);
  // The user is told which attribute is missing, and nothing is kept, so a later call looks again.
  if (FAILED(hr)) return SessionSettingMissingReturn(usAttrName, 1);
  if (pKept && !bTraces &&
      pKept->Stamp.TakeIfUnchanged(ulSettings, ulEnvironment, s_ulSettingsChanges, s_ulEnvironmentChanges))
    pKept->usType = *pusPdmRelType;
  KDN_RETURN_OK;
}

// Appends to the caller's list without emptying it. Success does not promise an entry: in pure BOM
// mode there is no file structure class and the list stays as it was. Callers that need a name
// must check the size.
HRESULT KDNPdmSessionUtil::GetFileToFileRelationClassNames(CATListValCATUnicodeString* pClassNames,
                                                           const unsigned char& bIgnoreBomMode) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetFileToFileRelationClassNames");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  // The answer of either mode, kept while the settings and the environment
  // names are unchanged: TRUE when the file structure's class is appended.
  struct KeptAnswer {
    KDNPdmSessionKept::Stamp Stamp;
    unsigned char bAppend = FALSE;
    CATUnicodeString usClassName;
  };
  // Two slots because the same settings can give two answers: with BOM mode on, one caller gets no
  // class while another, ignoring BOM mode, gets the document structure class.
  static KeptAnswer s_Kept[2];
  KeptAnswer& Kept = s_Kept[bIgnoreBomMode ? 1 : 0];
  const bool bTraces = KDNPdmSessionKept::TracesOn();
  if (!bTraces && Kept.Stamp.IsCurrent(s_ulSettingsChanges, s_ulEnvironmentChanges)) {
    // A kept "no class" is an answer too, which is why bAppend is stored beside the name instead
    // of being read from an empty text.
    if (Kept.bAppend) pClassNames->Append(Kept.usClassName);
    KDN_RETURN_OK;
  }
  // Noted before the switches are asked, so that a change made while they are being read also
  // keeps the answer from being stored.
  const unsigned long ulSettings = s_ulSettingsChanges, ulEnvironment = s_ulEnvironmentChanges;
  // Only this combination gives no class: BOM structure on, not ignored by the caller, and no
  // non-BOM 3D documents in use. If one of the three differs, the class is looked up.
  if (UseBomPartStructure() && !bIgnoreBomMode && !UseNonBom3DCadDocs()) {
    KDN_TRACE("Warning: GetFileToFileRelationClassNames called in BOM mode.");
    if (!bTraces &&
        Kept.Stamp.TakeIfUnchanged(ulSettings, ulEnvironment, s_ulSettingsChanges, s_ulEnvironmentChanges)) {
      Kept.bAppend = FALSE;
      Kept.usClassName = CATUnicodeString();
    }
    KDN_RETURN_OK;
  }
  CATUnicodeString usClassName;
  // GetPdmRelationType keeps the class itself; what is kept here in addition is the decision on
  // the mode.
  HRESULT hr = GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usClassName);
  KDN_CHECK_HR(hr, "GetPdmRelationType");
  pClassNames->Append(usClassName);
  if (!bTraces && Kept.Stamp.TakeIfUnchanged(ulSettings, ulEnvironment, s_ulSettingsChanges, s_ulEnvironmentChanges)) {
    Kept.bAppend = TRUE;
    Kept.usClassName = usClassName;
  }
  KDN_RETURN_OK;
}

// The counterpart for parts. Outside BOM mode it succeeds with nothing appended, so an empty
// result is not an error at this level. It has no slot of its own and relies on the class kept by
// GetPdmRelationType.
HRESULT KDNPdmSessionUtil::GetPartToPartRelationClassNames(CATListValCATUnicodeString* pClassNames) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPartToPartRelationClassNames");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  if (!UseBomPartStructure()) {
    KDN_TRACE_LINE("Warning: KDNPdmSessionUtil::GetPartToPartRelationClassNames called in Non-BOM mode.");
    KDN_RETURN_OK;
  }
  CATUnicodeString usClassName;
  HRESULT hr = GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usClassName);
  KDN_CHECK_HR(hr, "GetPdmRelationType");
  pClassNames->Append(usClassName);
  KDN_RETURN_OK;
}

// BOM mode leads to the part relations, otherwise the file relations are taken. The file branch is
// entered only with BOM mode off or ignored, so the "no class" case of
// GetFileToFileRelationClassNames does not arise from here.
HRESULT KDNPdmSessionUtil::GetStructureRelationClassNames(CATListValCATUnicodeString* pClassNames,
                                                          const unsigned char& bIgnoreBomMode) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetStructureRelationClassNames");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  HRESULT hr = S_OK;
  if (UseBomPartStructure() && !bIgnoreBomMode) {
    hr = GetPartToPartRelationClassNames(pClassNames);
    KDN_CHECK_HR(hr, "GetPartToPartRelationClassNames");
  } else {
    hr = GetFileToFileRelationClassNames(pClassNames, bIgnoreBomMode);
    KDN_CHECK_HR(hr, "GetFileToFileRelationClassNames");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(CATUnicodeString* pusDefaultFileStrucRelName,
                                                                 const unsigned char& bIgnoreBomMode) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  KDN_CHECK_ASSERT(pusDefaultFileStrucRelName != NULL);
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = GetFileToFileRelationClassNames(&ClassNames, bIgnoreBomMode);
  KDN_CHECK_HR(hr, "GetFileToFileRelationClassNames");
  // In BOM mode the call above can succeed with an empty list, so the size is tested before the
  // first entry is read. CATListVal lists count from 1, hence index 1 below.
  if (ClassNames.Size() == 0) {
    KDN_TRACE_LINE("KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName -> ",
                   "ClassNames.Size() == 0 -> returning !");
    KDN_RETURN_FAIL;
  }
  *pusDefaultFileStrucRelName = ClassNames[1];
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetDefaultPartToPartRelationClassName(CATUnicodeString* pusDefaultPartStrucRelName) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDefaultPartToPartRelationClassName");
  KDN_CHECK_ASSERT(pusDefaultPartStrucRelName != NULL);
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = GetPartToPartRelationClassNames(&ClassNames);
  KDN_CHECK_HR(hr, "GetPartToPartRelationClassNames");
  // Outside BOM mode the list is empty although the call succeeded; this check catches that before
  // entry 1 is read.
  KDN_CHECK_ASSERT(ClassNames.Size() > 0);
  *pusDefaultPartStrucRelName = ClassNames[1];
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetDefaultStructureRelationClassName(CATUnicodeString* pusDefaultStrucRelName) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetDefaultStructureRelationClassName");
  KDN_CHECK_ASSERT(pusDefaultStrucRelName != NULL);
  CATListValCATUnicodeString ClassNames;
  // The 0 means BOM mode is respected, so the default is the part relation class in BOM mode and
  // the file relation class otherwise.
  HRESULT hr = GetStructureRelationClassNames(&ClassNames, 0);
  KDN_CHECK_HR(hr, "GetStructureRelationClassNames");
  KDN_CHECK_ASSERT(ClassNames.Size() > 0);
  *pusDefaultStrucRelName = ClassNames[1];
  KDN_RETURN_OK;
}

// The server's switch must be exactly "true", and the mode must support it. With BOM structure on
// and no CAD instances, a class found among the file relations gives FALSE and another class gives
// TRUE.
unsigned char KDNPdmSessionUtil::UseSeparateRelationsForInstances(const CATUnicodeString& usRelationClassName) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::UseSeparateRelationsForInstances");
  unsigned char bIsFileToFileRelation = FALSE;
  if (usRelationClassName.GetLengthInChar() > 0) {
    CATListValCATUnicodeString ClassNames;
    const HRESULT hr = GetFileToFileRelationClassNames(&ClassNames, 0);
    // The return value has no room for an HRESULT, so a failed lookup is thrown.
    KDN_CHECK_HR_THROW(hr, "GetFileToFileRelationClassNames");
    // Locate gives the position counted from 1, and 0 when the name is not in the list.
    bIsFileToFileRelation = ClassNames.Locate(usRelationClassName) > 0 ? TRUE : FALSE;
  }

  CATUnicodeString usValue;
  if (FAILED(GetPdmSessionStringAttributeInternal("UseSeparateRelationsForInstances", &usValue, 0))) return FALSE;
  if (usValue != "true") return FALSE;
  // File relations need CAD instances, and BOM structure does not make up for them. The next test
  // is looser: for other relations either of the two is enough.
  if (bIsFileToFileRelation && !UseCadInstance()) return FALSE;
  if (!UseCadInstance() && !UseBomPartStructure()) return FALSE;
  return TRUE;
}
