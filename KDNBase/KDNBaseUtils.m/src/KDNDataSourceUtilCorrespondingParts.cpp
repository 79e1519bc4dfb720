// The corresponding-part choices of a CAD file: the entries of a value list
// whose run-time values are "PdmPartsInKdnSession", in this order: a custom
// action for duplication, no part, create a part of each allowed class (or
// "DuplicatePart"), query for a part, and the parts present in the session
// under a heading.

#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "KDNDataSourceUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"

namespace {

// Appends the choices for a CAD file's part to a name list and a display name list, one group per
// method. The methods do not clear the lists, so the sequence of calls made by the caller fixes
// the order of the entries. Texts come from the message catalogue, and BOM mode decides which
// groups appear and where the session parts are taken from. The last group also stores the keys of
// the listed parts in process-wide state, in the order of the entries.
const char* const kPartChoiceUserMessages = "KDNUserMessages";

// The text of a plain key, else the key itself.
CATUnicodeString PartChoiceTextOrKey(const CATUnicodeString& usText, const char* pcKey) {
  // Keeps an entry from showing up blank when the catalogue has no text: "QueryForPart" without a
  // translation is shown as "QueryForPart".
  return usText == "" ? CATUnicodeString(pcKey) : usText;
}

}  // namespace

// Offers the custom action outside BOM mode. The name is the untranslated action and the display
// name its catalogue text, so a choice can be recognised whatever language is in use.
HRESULT KDNDataSourceUtil::GetCustomCorrespondingPartActionValues(
    const CATUnicodeString& usCustomCorrespondingPartAction, CATListValCATUnicodeString* pListOfValueNames,
    CATListValCATUnicodeString* pListOfValueDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::GetCustomCorrespondingPartActionValues");
  KDN_CHECK_ASSERT(usCustomCorrespondingPartAction != "");
  KDN_CHECK_ASSERT(pListOfValueNames != NULL);
  KDN_CHECK_ASSERT(pListOfValueDisplayNames != NULL);
  if (KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;
  const CATUnicodeString usText =
      CATMsgCatalog::BuildMessage(kPartChoiceUserMessages, usCustomCorrespondingPartAction, NULL, 0, "");
  pListOfValueNames->Append(usCustomCorrespondingPartAction);
  // A custom action may have no text in the catalogue; its own name is then shown.
  pListOfValueDisplayNames->Append(usText != "" ? usText : usCustomCorrespondingPartAction);
  KDN_RETURN_OK;
}

// Offers the choice of having no part. In BOM mode it appears only if the caller allows it;
// outside BOM mode the flag has no effect.
HRESULT KDNDataSourceUtil::GetNoCorrespondingPartValues(CATListValCATUnicodeString* pListOfValueNames,
                                                        CATListValCATUnicodeString* pListOfValueDisplayNames,
                                                        unsigned char bOfferNoPartInBomMode) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::GetNoCorrespondingPartValues");
  KDN_CHECK_ASSERT(pListOfValueNames != NULL);
  KDN_CHECK_ASSERT(pListOfValueDisplayNames != NULL);
  if (KDNPdmSessionUtil::UseBomPartStructure() && !bOfferNoPartInBomMode) KDN_RETURN_OK;
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage(kPartChoiceUserMessages, "NoPart", NULL, 0, "");
  // The translated text is used as the name as well, so the value behind this entry depends on the
  // language.
  pListOfValueNames->Append(usText);
  pListOfValueDisplayNames->Append(usText);
  KDN_RETURN_OK;
}

// Offers "DuplicatePart" or one entry per part class that may be created for the file's class.
// Needs a schema node and an update context. With bCheckForDuplicate set and a source file found,
// no create entries are added.
HRESULT KDNDataSourceUtil::GetCreateCorrespondingPartValues(const KDNSchemaNode* pSchemaNode,
                                                            CATListValCATUnicodeString* pListOfValueNames,
                                                            CATListValCATUnicodeString* pListOfValueDisplayNames,
                                                            unsigned char bCheckForDuplicate,
                                                            const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::GetCreateCorrespondingPartValues");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  KDN_CHECK_ASSERT(pListOfValueNames != NULL);
  KDN_CHECK_ASSERT(pListOfValueDisplayNames != NULL);
  KDN_CHECK_VAR(spIPdmUpdCtx);

  HRESULT hr = S_OK;
  if (bCheckForDuplicate) {
    CATBaseUnknown_var spSourceFilePdmNode;
    // Only the source file is asked for. If the call leaves the node null, the method goes on to
    // the create entries as for an ordinary file.
    hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, &spSourceFilePdmNode, NULL, NULL, NULL);
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (!!spSourceFilePdmNode) {
      // A file being duplicated takes its part along, or keeps its part.
      if (KDNPdmSessionUtil::CustomCorrespondingPartActionForDuplicate(spIPdmUpdCtx) != "") {
        // The fixed key is the name and the translation is only shown, unlike the create entries
        // below, which use their text for both.
        pListOfValueNames->Append("DuplicatePart");
        const CATUnicodeString usText =
            CATMsgCatalog::BuildMessage(kPartChoiceUserMessages, "DuplicatePart", NULL, 0, "");
        pListOfValueDisplayNames->Append(PartChoiceTextOrKey(usText, "DuplicatePart"));
      }
      // Returns even if no entry was added: for a file being duplicated, creating a new part is
      // not a choice.
      KDN_RETURN_OK;
    }
  }

  CATListValCATUnicodeString PartClassNames;
  // "Create" narrows the classes to those for this purpose. An empty result simply adds no
  // entries.
  hr = KDNSchemaUtil::GetPartClassNamesForFileClass(pSchemaNode->GetName(), &PartClassNames, "Create");
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNamesForFileClass");
  for (int i = 1; i <= PartClassNames.Size(); i++) {
    CATUnicodeString usClassText;
    hr = KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, PartClassNames[i], &usClassText);
    if (FAILED(hr)) {
      // A class without a text is no reason to fail. The error is dropped and the class name fills
      // the message instead.
      KDNErrorUtil::ForgetError(hr);
      usClassText = PartClassNames[i];
    }
    // The class text is the message's single parameter, so two allowed classes give two entries
    // that differ in that text.
    const CATUnicodeString usText =
        CATMsgCatalog::BuildMessage(kPartChoiceUserMessages, "CreateNewPartOfType", &usClassText, 1, "");
    pListOfValueNames->Append(usText);
    pListOfValueDisplayNames->Append(usText);
  }
  KDN_RETURN_OK;
}

// Adds one entry for starting a query, in BOM mode as well as outside it.
HRESULT KDNDataSourceUtil::GetQueryForCorrespondingPartValues(CATListValCATUnicodeString* pListOfValueNames,
                                                              CATListValCATUnicodeString* pListOfValueDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::GetQueryForCorrespondingPartValues");
  KDN_CHECK_ASSERT(pListOfValueNames != NULL);
  KDN_CHECK_ASSERT(pListOfValueDisplayNames != NULL);
  const CATUnicodeString usText = PartChoiceTextOrKey(
      CATMsgCatalog::BuildMessage(kPartChoiceUserMessages, "QueryForPart", NULL, 0, ""), "QueryForPart");
  KDN_TRACE("query entry '", usText, "'");
  pListOfValueNames->Append(usText);
  pListOfValueDisplayNames->Append(usText);
  KDN_RETURN_OK;
}

// Adds a heading and below it one indented entry per part, then stores the part keys. Without
// parts neither the heading nor the keys are written.
HRESULT KDNDataSourceUtil::GetSelectCorrespondingPartInSessionValues(
    unsigned char bSortSessionParts, CATListValCATUnicodeString* pListOfValueNames,
    CATListValCATUnicodeString* pListOfValueDisplayNames, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::GetSelectCorrespondingPartInSessionValues");
  KDN_CHECK_ASSERT(pListOfValueNames != NULL);
  KDN_CHECK_ASSERT(pListOfValueDisplayNames != NULL);

  CATListValCATBaseUnknown_var Parts;
  HRESULT hr = S_OK;
  // In BOM mode the candidates are the parts loaded in the session; otherwise they are those of
  // the duplicate process, which needs an update context. With neither, the list stays empty.
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    hr = KDNDocUtil::GetLoadedPartsInSession(&Parts, bSortSessionParts);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetLoadedPartsInSession");
  } else if (!!spIPdmUpdCtx) {
    hr = spIPdmUpdCtx->GetPartsInDuplicateProcess(&Parts);
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPartsInDuplicateProcess");
    // A failed call may have left some parts behind; clearing them makes the failure count as no
    // parts.
    if (FAILED(hr)) Parts.RemoveAll();
  }
  if (Parts.Size() == 0) {
    KDN_TRACE("no PDM nodes to be appended, returning.");
    KDN_RETURN_OK;
  }

  const CATUnicodeString usHeading = PartChoiceTextOrKey(
      CATMsgCatalog::BuildMessage(kPartChoiceUserMessages, "SelectPartInSession", NULL, 0, ""), "SelectPartInSession");
  pListOfValueNames->Append(usHeading);
  pListOfValueDisplayNames->Append(usHeading);
  CATListValCATUnicodeString Keys;
  for (int i = 1; i <= Parts.Size(); i++) {
    // The same object is used through two interfaces: this one gives the description, the next one
    // gives the key.
    const KDNIPdmObjNode_var spIPdmObjNode = Parts[i];
    KDN_CHECK_VAR(spIPdmObjNode);
    const KDNINodeAttributes_var spINodeAttributes = Parts[i];
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usDescription;
    hr = spIPdmObjNode->GetDescriptionString(&usDescription, 0);
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetDescriptionString");
    // The two leading blanks set the part off from its heading and belong to the name too, so the
    // name is not equal to the bare description.
    const CATUnicodeString usEntry = CATUnicodeString("  ") + usDescription;
    pListOfValueNames->Append(usEntry);
    pListOfValueDisplayNames->Append(usEntry);
    CATUnicodeString usKey;
    hr = spINodeAttributes->GetKey(&usKey);
    KDN_CHECK_HR(hr, "spINodeAttributes->GetKey");
    // One key per part and none for the heading: with two parts, three entries are added but two
    // keys, and the second entry below the heading belongs to Keys[2].
    Keys.Append(usKey);
  }
  // Stored after the loop, so a part that fails on the way does not leave a half-filled key list
  // behind.
  KDNGlobVarsUtil::SetPdmPartNodeKeys(Keys);
  KDN_RETURN_OK;
}
