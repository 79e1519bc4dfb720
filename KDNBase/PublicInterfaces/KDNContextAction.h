#ifndef KDNContextAction_h
#define KDNContextAction_h
// One of the program's own actions enabled for a node type (element
// "contextAction"): its name, where it is offered ("usedIn", "PdmWindow" when
// empty), whether it is the type's default action and whether the CATIA window
// leaves it out. Flags are set by the exact text "true" only.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNContextAction : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNContextAction();
  ~KDNContextAction() override;

  // After Empty: "name" (required), "usedIn", "defaultAction",
  // "removeFromCatiaWindow".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  // The action's name (kept apart from the element base's name, which stays
  // empty).
  const CATUnicodeString& GetName() const { return m_usName; }
  const CATUnicodeString& GetUsedIn() const { return m_usUsedIn; }
  unsigned char IsDefaultAction() const { return m_bDefaultAction; }
  unsigned char RemoveFromCatiaWindow() const { return m_bRemoveFromCatiaWindow; }

 private:
  CATUnicodeString m_usName;
  CATUnicodeString m_usUsedIn;
  unsigned char m_bDefaultAction;
  unsigned char m_bRemoveFromCatiaWindow;
};

#endif
