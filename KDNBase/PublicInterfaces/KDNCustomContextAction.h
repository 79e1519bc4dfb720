#ifndef KDNCustomContextAction_h
#define KDNCustomContextAction_h
// An action that the customisation defines for a node type (element
// "customContextAction"): name, where it is offered ("PdmWindow" when empty),
// whether to confirm ("true" when empty), whether it takes several nodes at
// once ("false" when empty) and the node form shown first (none when empty).
// The texts are kept as written.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNCustomContextAction : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNCustomContextAction();
  ~KDNCustomContextAction() override;

  // After Empty: "name" (required), "usedIn", "confirm", "multiple", "dialog".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  // The action's name (the element base's name stays empty).
  const CATUnicodeString& GetName() const { return m_usName; }
  const CATUnicodeString& GetUsedIn() const { return m_usUsedIn; }
  const CATUnicodeString& GetConfirm() const { return m_usConfirm; }
  const CATUnicodeString& GetMultiple() const { return m_usMultiple; }
  const CATUnicodeString& GetDialog() const { return m_usDialog; }

 private:
  CATUnicodeString m_usName;
  CATUnicodeString m_usUsedIn;
  CATUnicodeString m_usConfirm;
  CATUnicodeString m_usMultiple;
  CATUnicodeString m_usDialog;
};

#endif
