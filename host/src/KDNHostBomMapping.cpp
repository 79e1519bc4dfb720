// The host's dump of the CAD-to-BOM mapping (g_KDNSyncToBom): what the user
// decided in the align-CAD-and-BOM dialog and its child and action dialogs,
// as the update will send it.

#include "KDNHostBomMapping.h"

#include <ostream>

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrPsnToBom.h"
#include "CATListPtrPsnToBomChild.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNSyncToBom.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

namespace {

std::string BomMappingText(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

// Gives "?" both for a null product and for an empty part number, so the printed line never has a
// gap where the product should be.
std::string BomMappingPartNumber(const CATIProduct_var& spProduct) {
  if (!spProduct) return "?";
  const std::string PartNumber = BomMappingText(spProduct->GetPartNumber());
  return PartNumber.empty() ? "?" : PartNumber;
}

// Joins the texts with ", " in list order; an empty list gives "". It serves instance names as
// well as part keys.
std::string BomMappingKeys(const CATListValCATUnicodeString& Keys) {
  std::string Text;
  for (int i = 1; i <= Keys.Size(); i++) Text += (i > 1 ? ", " : "") + BomMappingText(Keys[i]);
  return Text;
}

// The switch has no default; a value outside the listed states falls through to the "?" at the
// end.
const char* BomMappingStateText(PsnToBom::MappingState eState) {
  switch (eState) {
    case PsnToBom::NoChild:
      return "no children";
    case PsnToBom::AllChildrenMapped:
      return "all children mapped";
    case PsnToBom::AutomaticAction:
      return "automatic action";
    case PsnToBom::Skipped:
      return "skipped";
    case PsnToBom::IgnoredByUser:
      return "ignored";
    case PsnToBom::CadInserted:
      return "CATIA file inserted";
    case PsnToBom::UserActionRequired:
      return "action required";
  }
  return "?";
}

// Name = value pairs of two parallel lists.
std::string BomMappingAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values) {
  std::string Text;
  // Stops at the shorter list, so a name without a value, or a value without a name, is left out
  // instead of being read past the end.
  for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++)
    Text += (i > 1 ? ", " : "") + BomMappingText(Names[i]) + " = " + BomMappingText(Values[i]);
  return Text;
}

// One child entry: its file, its instances, where it is mapped and what the
// update is to do for it.
void BomMappingChild(std::ostream& out, const char* pcList, PsnToBomChild* pChild) {
  if (!pChild) return;
  CATUnicodeString usFile, usCadKey, usPartKey, usRelationKey;
  // One call fills all four texts. The CAD key is fetched with the others but not printed.
  pChild->GetPsnToBomChild(&usFile, &usCadKey, &usPartKey, &usRelationKey);
  out << "    " << pcList << " child " << BomMappingText(usFile) << " (" << BomMappingKeys(pChild->GetInstanceNames())
      << ")";
  // An empty part key or relation key means there is nothing to show for it, so its piece of the
  // line is dropped. With both set the line reads "mapped child F (I1, I2) -> part P, BOM line R".
  if (usPartKey.GetLengthInChar() > 0) out << " -> part " << BomMappingText(usPartKey);
  if (usRelationKey.GetLengthInChar() > 0) out << ", BOM line " << BomMappingText(usRelationKey);
  std::string Decisions;
  // Collects the flags that are set, in the order of the calls below. They are tested
  // independently, so several can appear together, as in "BOM line to create, part to create";
  // with none set the colon is left out as well.
  auto Add = [&Decisions](bool bSet, const char* pcText) {
    if (bSet) Decisions += std::string(Decisions.empty() ? "" : ", ") + pcText;
  };
  Add(pChild->GetIgnore(), "ignored");
  Add(pChild->GetAddPartBom(), "BOM line to create");
  Add(pChild->GetUpdateQuantity(), "quantity to update");
  Add(pChild->GetCreatePartCad(), "part to create");
  if (!Decisions.empty()) out << ": " << Decisions;
  CATListValCATUnicodeString Names, Values;
  // The brackets appear only when the attributes could be read and there is at least one.
  if (SUCCEEDED(pChild->GetRelationAttributes(&Names, &Values)) && Names.Size() > 0)
    out << " [" << BomMappingAttributes(Names, Values) << "]";
  out << "\n";
}

// pcList is the word that tells the lists apart in the output; null entries are skipped by
// BomMappingChild.
void BomMappingChildren(std::ostream& out, const char* pcList, const CATListPtrPsnToBomChild& Children) {
  for (int i = 1; i <= Children.Size(); i++) BomMappingChild(out, pcList, Children[i]);
}

// The BOM lines of one of the record's decision lists.
void BomMappingRelations(std::ostream& out, const char* pcDecision, const CATListValCATBaseUnknown_var& Relations) {
  for (int i = 1; i <= Relations.Size(); i++) {
    // The list holds plain base objects, so each is asked for its PDM node interface; one that
    // does not provide it is printed as "?" and still gets its line.
    const KDNIPdmNode_var spIPdmNode(Relations[i]);
    out << "    BOM line " << (!spIPdmNode ? std::string("?") : BomMappingText(spIPdmNode->GetPdmKey())) << " "
        << pcDecision << "\n";
  }
}

}  // namespace

// Looks at the first word only, so "dump mapping x" is claimed here too and then refused by
// CheckLine with the usage text.
bool KDNHostBomMapping::IsBomMappingLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  return iVerb == "dump" && !iArguments.empty() && iArguments[0] == "mapping";
}

std::string KDNHostBomMapping::CheckLine(const std::vector<std::string>& iArguments) {
  return iArguments.size() == 1 ? "" : "usage: dump mapping";
}

// Only reads the process-wide mapping and prints it; the script line is not needed, since the
// action takes no further words.
KDNHostOutcome KDNHostBomMapping::Run(const KDNHostScriptLine&, std::ostream& out) {
  const CATListPtrPsnToBom Records = g_KDNSyncToBom.GetPsnToBomList();
  const CATIProduct_var spRoot = g_KDNSyncToBom.GetMappingRoot();
  // "no mapping" needs both the root and the records to be missing. A root without records still
  // gets its heading, and records without a root are listed under "no root".
  if (!spRoot && Records.Size() == 0)
    out << "  no mapping\n";
  else
    out << "  mapping of " << (!spRoot ? std::string("no root") : BomMappingPartNumber(spRoot)) << ", "
        << (g_KDNSyncToBom.GetSyncToBomVisible() ? "confirmed: the next update sends it" : "not confirmed")
        << (g_KDNSyncToBom.GetNewElementsDetected() ? "; a CATIA file PDM does not know" : "") << "\n";
  for (int i = 1; i <= Records.Size(); i++) {
    PsnToBom* pRecord = Records[i];
    if (!pRecord) continue;
    out << "  product " << BomMappingPartNumber(pRecord->GetPsnNode()) << " (document "
        << BomMappingText(pRecord->GetCadPdmKey()) << ") -> ";
    if (pRecord->IsMapped())
      out << "part " << BomMappingText(pRecord->GetPartPdmKey());
    else
      out << "no part";
    // The offered keys are printed only when they add something: two or more always, a single one
    // only while the product has no part. A mapped product with one offer shows just its part.
    const CATListValCATUnicodeString Possible = pRecord->GetPossiblePartKeys();
    if (Possible.Size() > 1 || (Possible.Size() == 1 && !pRecord->IsMapped()))
      out << " (PDM offers " << BomMappingKeys(Possible) << ")";
    out << ": " << BomMappingStateText(pRecord->GetMappingState());
    // These two notes come after the state and do not depend on it or on each other; each is
    // printed only when the record departs from the usual case.
    if (!pRecord->GetUsePart()) out << ", not synchronised";
    if (pRecord->GetReadOnlyIgnore()) out << ", its BOM left as it is";
    out << "\n";
    // The three child lists come first, then the three lists of BOM lines, each under its own
    // word. An empty list prints nothing, so a record may consist of its product line alone.
    BomMappingChildren(out, "mapped", pRecord->GetListOfAllMappedChildren());
    BomMappingChildren(out, "to map", pRecord->GetListOfAutomaticMappedChildren());
    BomMappingChildren(out, "unmapped", pRecord->GetListOfUnMappedChildren());
    BomMappingRelations(out, "to delete", pRecord->GetPartBomChildInstancesToDelete());
    BomMappingRelations(out, "kept", pRecord->GetPartBomChildInstancesToIgnore());
    BomMappingRelations(out, "no longer mapped", pRecord->GetPartBomChildInstancesMappingRemoved());
    CATListValCATUnicodeString Names, Values;
    if (SUCCEEDED(pRecord->GetPartAttributes(&Names, &Values)) && Names.Size() > 0)
      out << "    part attributes: " << BomMappingAttributes(Names, Values) << "\n";
  }
  const int iCount = Records.Size();
  // An empty mapping is a successful outcome, not a failure, so a script can dump it at any time.
  if (iCount == 0) return KDNHostOutcome{true, "the CAD-to-BOM mapping is empty"};
  return KDNHostOutcome{
      true, std::to_string(iCount) + (iCount == 1 ? " product" : " products") + " in the CAD-to-BOM mapping"};
}
