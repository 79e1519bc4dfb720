// Information about the session's objects: single entries of the
// information attribute "KdnInfo" of PDM nodes.

#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// A string entry into the caller's output; a missing one fails with the
// called-operation error and leaves the output.
HRESULT InfoEntryReadString(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                            CATUnicodeString* pusValue, CATBoolean bTraceMissing) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::ReadEntry");
  CATUnicodeString usValue;
  // TRUE as the last argument lets an entry with empty text succeed as a read, so an empty string
  // in the output does not mean that the entry is missing. The NULL before it drops the existence
  // answer, since here the HRESULT already tells it. The local string takes the value first, and
  // the caller's string is assigned only once the check has passed.
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &usValue, bTraceMissing, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// Common body of the single-entry "IsDefined" functions. They differ in the entry name and in
// bEmptyCounts, which decides whether an entry that exists with empty text is reported as defined.
// It is TRUE for definition, nomenclature and the two descriptions, and FALSE for part number and
// revision.
HRESULT InfoEntryIsDefined(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                           unsigned char* pbIsDefined, unsigned char bEmptyCounts) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::EntryIsDefined");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  const HRESULT hr = KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, usEntryName, pbIsDefined, bEmptyCounts);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  KDN_RETURN_OK;
}

}  // namespace

// Asks the node only for existence and fetches no text. For an entry that exists with the text "",
// the answer is TRUE when bEmptyCounts is non-zero and FALSE otherwise. A missing entry is an
// answer and not an error, as long as GetKdnInfoAttr itself succeeds. When that call fails,
// *pbIsDefined keeps the value it had, so callers must look at the HRESULT first.
HRESULT KDNInfoUtil::KdnInfoAttributeIsDefined(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                                               unsigned char* pbIsDefined, const unsigned char& bEmptyCounts) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::KdnInfoAttributeIsDefined");
  KDN_CHECK_ASSERT(usEntryName != "");
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bExists = FALSE;
  // The cast names the string form of GetKdnInfoAttr, because the same method is also called with
  // a CATBoolean output further down and a bare NULL carries no type of its own. Tracing is off,
  // as a missing entry is an expected outcome here.
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, (CATUnicodeString*)NULL, FALSE, &bExists,
                                                bEmptyCounts ? TRUE : FALSE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  *pbIsDefined = bExists ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// An empty definition counts as defined: the question is whether the entry is there, not whether
// it has text.
HRESULT KDNInfoUtil::CatiaDefinitionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined) {
  return InfoEntryIsDefined(spIPdmNode, KDNPdmSessionUtil::GetDefinitionAttr(), pbIsDefined, TRUE);
}

HRESULT KDNInfoUtil::CatiaInstanceDescriptionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode,
                                                              unsigned char* pbIsDefined) {
  return InfoEntryIsDefined(spIPdmNode, KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr(), pbIsDefined, TRUE);
}

HRESULT KDNInfoUtil::CatiaNomenclatureFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined) {
  return InfoEntryIsDefined(spIPdmNode, KDNPdmSessionUtil::GetNomenclatureAttr(), pbIsDefined, TRUE);
}

// Here an empty entry does not count, so TRUE means that there is a part number with text in it.
HRESULT KDNInfoUtil::CatiaPartNumberFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined) {
  return InfoEntryIsDefined(spIPdmNode, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), pbIsDefined, FALSE);
}

HRESULT KDNInfoUtil::CatiaReferenceDescriptionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode,
                                                               unsigned char* pbIsDefined) {
  return InfoEntryIsDefined(spIPdmNode, KDNPdmSessionUtil::GetDescriptionReferenceAttr(), pbIsDefined, TRUE);
}

// Stricter than GetCatiaRevisionFromPdm: an entry holding "" makes that getter succeed with an
// empty string, while this check gives FALSE. A successful read therefore does not replace this
// check.
HRESULT KDNInfoUtil::CatiaRevisionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined) {
  return InfoEntryIsDefined(spIPdmNode, KDNPdmSessionUtil::GetRevisionAttr(), pbIsDefined, FALSE);
}

// The getters below check the node too: a null handle is a no-interface
// error rather than a crash. An entry of a fixed name has its name made
// once (the readers are asked per node of a load).
#define KDN_INFO_GETTER(Function, EntryName, Traced)                                   \
  HRESULT KDNInfoUtil::Function(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue) { \
    KDN_DEBUG_SCOPE("KDNInfoUtil::" #Function);                                        \
    KDN_CHECK_VAR(spIPdmNode);                                                         \
    KDN_CHECK_ASSERT(pusValue != NULL);                                                \
    const HRESULT hr = InfoEntryReadString(spIPdmNode, EntryName, pusValue, Traced);   \
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");                                    \
    KDN_RETURN_OK;                                                                     \
  }
// The name becomes a static local of each generated function, built on the first call that gets
// past the two argument checks and kept from then on. Use this form for literals only. A name that
// comes from a KDNPdmSessionUtil accessor belongs in KDN_INFO_GETTER, which evaluates it on each
// call, whereas here the first value would be frozen for the rest of the process.
#define KDN_INFO_FIXED_GETTER(Function, EntryName, Traced)                             \
  HRESULT KDNInfoUtil::Function(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue) { \
    KDN_DEBUG_SCOPE("KDNInfoUtil::" #Function);                                        \
    KDN_CHECK_VAR(spIPdmNode);                                                         \
    KDN_CHECK_ASSERT(pusValue != NULL);                                                \
    static const CATUnicodeString usEntryName(EntryName);                              \
    const HRESULT hr = InfoEntryReadString(spIPdmNode, usEntryName, pusValue, Traced); \
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");                                    \
    KDN_RETURN_OK;                                                                     \
  }

// The third argument only decides whether a missing entry is traced. The call fails for a missing
// entry with either value, and the caller's string then stays as it was.
KDN_INFO_GETTER(GetCatiaDefinitionFromPdm, KDNPdmSessionUtil::GetDefinitionAttr(), TRUE)
KDN_INFO_GETTER(GetCatiaNomenclatureFromPdm, KDNPdmSessionUtil::GetNomenclatureAttr(), TRUE)
KDN_INFO_GETTER(GetCatiaRevisionFromPdm, KDNPdmSessionUtil::GetRevisionAttr(), TRUE)
KDN_INFO_FIXED_GETTER(GetLastModificationDateFromPdm, "KdnLastUpdate", FALSE)
KDN_INFO_FIXED_GETTER(GetKdnConfigId, "KdnConfigId", FALSE)
KDN_INFO_FIXED_GETTER(GetKdnIdentifierIndexFromPdm, "KdnIdentifierIndex", TRUE)
KDN_INFO_FIXED_GETTER(GetKdnPropertySetInfo, "KdnPropertySet", TRUE)
KDN_INFO_FIXED_GETTER(GetKdnRelationKey, "KdnRelationKey", FALSE)
KDN_INFO_FIXED_GETTER(GetRelevantBaseClassFromPdm, "KdnRelevantBaseClass", FALSE)

#undef KDN_INFO_GETTER
#undef KDN_INFO_FIXED_GETTER

HRESULT KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                         CATUnicodeString* pusValue) {
  // The entry holds a list in text form, one item per line of the description. It is split and
  // joined again with line breaks, so the items "A", "B" and "C" come back as "A\nB\nC". The
  // result is built in a local string, and a failed read or conversion leaves the caller's string
  // alone. An empty list gives an empty string with success.
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usList;
  HRESULT hr = InfoEntryReadString(spIPdmNode, KDNPdmSessionUtil::GetDescriptionReferenceAttr(), &usList, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  CATListValCATUnicodeString Items;
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usList, &Items);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  CATUnicodeString usLines;
  for (int i = 1; i <= Items.Size(); i++) {
    // The break goes in front of each item but the first, so the text ends without a trailing line
    // break. CATIA lists count from 1, hence the test against 1.
    if (i > 1) usLines += "\n";
    usLines += Items[i];
  }
  *pusValue = usLines;
  KDN_RETURN_OK;
}

// A missing checksum is reported as success with *pusValue untouched. A caller that wants to
// notice the absence has to clear its string before the call. GetKdnPartType treats the same case
// differently and writes an empty string.
HRESULT KDNInfoUtil::GetFileChecksumFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetFileChecksumFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnFileChecksum", &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) {
    // The failure is not passed on, so its error is dropped here. Otherwise it would stay pending
    // behind a call that returns success.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNInfoUtil::GetFileChecksumFromPdm -> Checksum not found");
    KDN_RETURN_OK;
  }
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// Succeeds whether or not the entry exists, and overwrites the output in both cases. Missing and
// empty both arrive as "", so callers cannot tell them apart.
HRESULT KDNInfoUtil::GetKdnPartType(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetKdnPartType");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usValue;
  // A missing entry is a plain failure that files no error, so nothing is
  // left pending; an error a caller still holds stays where it is.
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnPartType", &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) usValue = "";
  *pusValue = usValue;
  KDN_RETURN_OK;
}

// Each output is optional and is handled on its own. A null pointer is skipped, and a missing
// entry leaves its output as the caller set it. If the node has only "KdnPrevGenVersion", just
// *pusVersion changes and the call still succeeds. Callers should therefore clear the strings
// before the call.
HRESULT KDNInfoUtil::GetPrevGenInfo(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber,
                                    CATUnicodeString* pusFileName, CATUnicodeString* pusVersion) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetPrevGenInfo");
  // Assigning one handle type to another asks the object for the other interface and gives a null
  // handle when it has none. The check after it therefore covers a null input as well as an object
  // that is no KDNIPdmNode.
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  static const CATUnicodeString Entries[3] = {"KdnPrevGenPartNumber", "KdnPrevGenFileName", "KdnPrevGenVersion"};
  // Pairs with Entries by position, so both arrays have to be changed together and in the same
  // order.
  CATUnicodeString* const Outputs[3] = {pusPartNumber, pusFileName, pusVersion};
  for (int i = 0; i < 3; i++) {
    if (Outputs[i] == NULL) continue;
    CATUnicodeString usValue;
    const HRESULT hr = spIPdmNode->GetKdnInfoAttr(Entries[i], &usValue, FALSE, NULL, TRUE);
    if (SUCCEEDED(hr)) *Outputs[i] = usValue;
  }
  KDN_RETURN_OK;
}

namespace {

// The flag as the boolean read gives it; any failed read (no entry, no
// boolean word, no "KdnInfo" attribute) gives false and leaves no error.
HRESULT InfoEntryReadFlag(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                          unsigned char* pbFlag) {
  CATBoolean bFlag = FALSE;
  // This is the boolean form of GetKdnInfoAttr, which has no argument for empty values. The NULL
  // drops the existence answer, as a missing entry and a false one lead to the same result here.
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &bFlag, FALSE, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bFlag = FALSE;
  }
  *pbFlag = bFlag ? TRUE : FALSE;
  // S_OK is the result on each path, which is why the two callers below do not look at it.
  return S_OK;
}

}  // namespace

// A node that never had the flag written gives FALSE, exactly like one where it was written as
// false. Errors come only from a null output or a handle without the needed interfaces.
HRESULT KDNInfoUtil::GetDownloadedAttribute(const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char* pbDownloaded) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetDownloadedAttribute");
  KDN_CHECK_ASSERT(pbDownloaded != NULL);
  KDN_CHECK_VAR(spIPdmObjNode);
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  static const CATUnicodeString usDownloaded("KdnDownloaded");
  InfoEntryReadFlag(spIPdmNode, usDownloaded, pbDownloaded);
  KDN_RETURN_OK;
}

// Same reading rule as for the downloaded flag: without a readable entry the node counts as not
// outdated.
HRESULT KDNInfoUtil::IsOutdatedFlagSet(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsOutdated) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsOutdatedFlagSet");
  KDN_CHECK_ASSERT(pbIsOutdated != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  static const CATUnicodeString usOutdated("KdnOutdated");
  InfoEntryReadFlag(spIPdmNode, usOutdated, pbIsOutdated);
  KDN_RETURN_OK;
}

// Writes the entry that GetDownloadedAttribute reads, so the name must stay the same in both. The
// handle itself is not replaced; the change goes to the object behind it.
HRESULT KDNInfoUtil::SetDownloadedAttribute(const unsigned char& bDownloaded, KDNIPdmObjNode_var* pspIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::SetDownloadedAttribute");
  KDN_CHECK_ASSERT(pspIPdmObjNode != NULL);
  const KDNIPdmNode_var spIPdmNode = *pspIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  static const CATUnicodeString usDownloaded("KdnDownloaded");
  // Any non-zero value is written as TRUE, so 5 and 1 store the same flag.
  const HRESULT hr = spIPdmNode->SetKdnInfoAttr(usDownloaded, bDownloaded ? TRUE : FALSE);
  KDN_CHECK_HR(hr, "spIPdmNode->SetKdnInfoAttr");
  KDN_RETURN_OK;
}

// Counterpart of IsOutdatedFlagSet, with the same entry name. Unlike the readers, a failed write
// is returned to the caller.
HRESULT KDNInfoUtil::SetOutdatedFlag(unsigned char bOutdated, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::SetOutdatedFlag");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_VAR(*pspIPdmNode);
  const HRESULT hr = (*pspIPdmNode)->SetKdnInfoAttr("KdnOutdated", bOutdated ? TRUE : FALSE);
  KDN_CHECK_HR(hr, "(*pspIPdmNode)->SetKdnInfoAttr");
  KDN_RETURN_OK;
}

// Answers in one of two ways. For a node of an external authoring tool under the CAD owner schema,
// an assembly has no file, and otherwise the external file object id decides. For the remaining
// nodes the "KdnHasFile" flag decides, and its absence means that there is a file. The defaults
// are thus opposite: without any information the first way gives FALSE and the second gives TRUE.
HRESULT KDNInfoUtil::PdmDocumentHasFile(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbHasFile) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::PdmDocumentHasFile");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbHasFile != NULL);
  // The node is asked only when the schema check holds, because && stops at the first false
  // operand.
  if (KDNSchemaUtil::CheckForCadOwner() && spIPdmNode->BelongsToExternalAuthoringTool()) {
    CATUnicodeString usIsAssembly;
    HRESULT hr = spIPdmNode->GetStringAttributeValue("kdnnx_is_assembly", &usIsAssembly);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usIsAssembly = "";
    }
    // Only the exact text "1" marks an assembly. Any other text, and an attribute that could not
    // be read, goes on to the object id.
    if (usIsAssembly == "1") {
      *pbHasFile = FALSE;
      KDN_RETURN_OK;
    }
    CATUnicodeString usObjectId;
    // Empty text counts as found here, and the length test below then treats it like a missing id:
    // both mean no file. This read is traced, unlike the flag read at the end.
    hr = spIPdmNode->GetKdnInfoAttr("KdnExternalFileObjectId", &usObjectId, TRUE, NULL, TRUE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usObjectId = "";
    }
    *pbHasFile = usObjectId.GetLengthInChar() > 0 ? TRUE : FALSE;
    KDN_RETURN_OK;
  }
  CATBoolean bHasFile = TRUE;
  static const CATUnicodeString usHasFile("KdnHasFile");
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usHasFile, &bHasFile, FALSE, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // InfoEntryReadFlag cannot take over this read, because it turns a failure into FALSE. Here
    // only a flag that was read as false may say that there is no file.
    bHasFile = TRUE;
  }
  *pbHasFile = bHasFile ? TRUE : FALSE;
  KDN_RETURN_OK;
}
