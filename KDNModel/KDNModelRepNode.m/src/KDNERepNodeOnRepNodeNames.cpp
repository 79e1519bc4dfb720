// The name of the relationship that a relation node shows, in the direction
// in which it shows it, and the display text of a schema relationship.

#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"

// Turns the one relation that a relation node displays into readable text. GetRelationshipName
// asks the node for its relation info, which gives the direction, and for its PDM node, which
// leads to the schema relation. The direction selects one of the two relationships of that schema
// relation, and GetSchemaRelationshipDisplayName turns it into text. The caller's string is
// written last, so it keeps its old content when an earlier step fails.
HRESULT KDNERepNodeOnRepNode::GetRelationshipName(const KDNIRepNode_var& spIRepNodeOnRelation,
                                                  CATUnicodeString* pusRelationshipName) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetRelationshipName");
  KDN_CHECK_ASSERT(pusRelationshipName != NULL);
  KDN_CHECK_VAR(spIRepNodeOnRelation);
  KDNNodeRelationInfo RelationInfo;
  HRESULT hr = spIRepNodeOnRelation->GetSinglePdmRelationToBeDisplayed(&RelationInfo);
  KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetSinglePdmRelationToBeDisplayed");
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnRelation->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetPdmNode");
  // An object's PDM node does not convert to this interface, so the check below turns such a node
  // away.
  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmRelNode);
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = spIPdmRelNode->GetSchemaRelationPtr(&pSchemaRelation);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);

  CATUnicodeString usName;
  const CATUnicodeString usDirection = RelationInfo.GetRelationDirection();
  if (usDirection == usLEFT_TO_RIGHT) {
    KDNSchemaRelationship* pLeftToRight = pSchemaRelation->GetLeftToRightRelationshipPtr();
    KDN_CHECK_ASSERT(pLeftToRight != NULL);
    usName = GetSchemaRelationshipDisplayName(pLeftToRight);
  } else if (usDirection == usRIGHT_TO_LEFT) {
    KDNSchemaRelationship* pRightToLeft = pSchemaRelation->GetRightToLeftRelationshipPtr();
    KDN_CHECK_ASSERT(pRightToLeft != NULL);
    usName = GetSchemaRelationshipDisplayName(pRightToLeft);
  } else {
    // An unknown direction still ends in success; only this fixed text tells the caller.
    usName = "RELATIONSHIP_UNDEFINED";
  }
  *pusRelationshipName = usName;
  KDN_RETURN_OK;
}

CATUnicodeString KDNERepNodeOnRepNode::GetSchemaRelationshipDisplayName(
    const KDNSchemaRelationship* pSchemaRelationship) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetSchemaRelationshipDisplayName");
  // The method has no HRESULT, so a null relationship shows up as this text.
  if (!pSchemaRelationship) return CATUnicodeString("Error");
  const CATUnicodeString& usDisplayName = pSchemaRelationship->GetDisplayName();
  if (usDisplayName.GetLengthInChar() == 0) return pSchemaRelationship->GetName();
  // The display name is a key of the schema's catalogue, never shown itself.
  const CATUnicodeString usText = KDNSchemaUtil::GetCurrentSchemaNlsString(usDisplayName, 0);
  // A key without a catalogue text falls back to the schema name, just as an empty key does.
  if (usText.GetLengthInChar() == 0) return pSchemaRelationship->GetName();
  return usText;
}
