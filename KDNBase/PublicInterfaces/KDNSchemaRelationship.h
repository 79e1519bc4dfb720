#ifndef KDNSchemaRelationship_h
#define KDNSchemaRelationship_h
// One direction of a relation type (element "leftToRightRelationship" or
// "rightToLeftRelationship"): its name, display name, multiple-expand text,
// whether expansion levels may be set, whether its name shows in the PDM tree
// and whether it shows in context (cleared only by "false" in any letter
// case).

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaRelationship : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaRelationship();
  ~KDNSchemaRelationship() override;

  // After Empty: "name", "displayName", "multipleExpand",
  // "setMultiExpandLevels", "showNameInPdmTree", "showInContext".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  const CATUnicodeString& GetMultipleExpand() const { return m_usMultipleExpand; }
  // True for the exact text "true".
  unsigned char GetSetMultiExpandLevels() const;
  const CATUnicodeString& GetShowNameInPdmTree() const { return m_usShowNameInPdmTree; }
  unsigned char GetShowInContext() const { return m_bShowInContext; }

 private:
  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usMultipleExpand;
  CATUnicodeString m_usSetMultiExpandLevels;
  CATUnicodeString m_usShowNameInPdmTree;
  unsigned char m_bShowInContext;
};

#endif
