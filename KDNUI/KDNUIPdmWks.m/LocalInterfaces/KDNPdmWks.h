#ifndef KDNPdmWks_h
#define KDNPdmWks_h
// The workshop of the PDM window (documents of the type "KDNDocument"):
// CATIA makes it by its late type "KDNPdmWks" when a PDM window first needs
// it, asks it for its commands (the 40 fixed context headers of the PDM
// window's nodes, then the headers the schema calls for: expand, custom
// expand, custom action and set configuration) and for its access tree (a
// menu bar "KDNPdmWksMbr" without items, no toolbar). Its workbench is
// KDNPdmWkb, its add-ins implement KDNIPdmWksAddin. No state of its own.

#include "CATIWorkshop.h"
#include "CATUnicodeString.h"

class KDNPdmTree;
class KDNSchemaNode;
class KDNSchemaRelation;

class KDNPdmWks : public CATIWorkshop {
  CATDeclareClass;

 public:
  KDNPdmWks();
  ~KDNPdmWks() override;

  void CreateCommands() override;
  CATCmdWorkshop* CreateWorkshop() override;
  const char* GetWorkbenchInterface() override;
  const char* GetAddinInterface() override;

  // ---- the headers the schema calls for ----
  // Expand headers of every relation and direction.
  HRESULT CreateExpandCmdHeaders();
  // One expand header (multi or single) of one direction; usIdExtension is
  // empty, "AddBomChild" or a level extension.
  HRESULT CreateExpandCmdHeader(CATBoolean bMultiExpand, CATBoolean bLeftToRight, KDNSchemaRelation* pRelation,
                                const CATUnicodeString& usSystem, const CATUnicodeString& usTitle,
                                const CATUnicodeString& usIdExtension);
  // The four fixed-level single-expand headers of one direction.
  HRESULT CreateMultiExpandLevelsExpandCmdHeaders(CATBoolean bLeftToRight, KDNSchemaRelation* pRelation,
                                                  const CATUnicodeString& usSystem);
  // One custom-expand header per PDM tree.
  HRESULT CreateCustomExpandCmdHeaders();
  HRESULT CreateCustomExpandCmdHeader(const CATUnicodeString& usSystem, const CATUnicodeString& usCustomization,
                                      const CATUnicodeString& usTitle, KDNPdmTree* pPdmTree);
  // One custom-action header per custom context action of every object, then
  // every relation.
  HRESULT CreateCustomActionCmdHeaders();
  HRESULT CreateCusActCmdHdrsForSchemaNode(KDNSchemaNode* pSchemaNode);
  HRESULT CreateCustomActionCmdHeader(const CATUnicodeString& usActionName, const CATUnicodeString& usHeaderId);
  // The set-configuration headers of every relation.
  HRESULT CreateSetCfgInfoOnRelsCmdHeaders();
  HRESULT CreateSetCfgInfoOnRelsForSchemaRelation(KDNSchemaRelation* pSchemaRelation);
  HRESULT CreateSetCfgInfoOnRelsCmdHeader(const CATUnicodeString& usAction, const CATUnicodeString& usHeaderId);

 private:
  KDNPdmWks(const KDNPdmWks&) = delete;
  KDNPdmWks& operator=(const KDNPdmWks&) = delete;

  void CreateFixedCmdHeaders();
};

#endif
