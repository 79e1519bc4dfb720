#ifndef KDNLoadAllStructureCmd_h
#define KDNLoadAllStructureCmd_h
// The structure load users start from a PDM window's or the query dialog's
// "load structure" and code creates: loads every part of the structure
// (no filter). Made by class name ("KDNLoadAllStructureCmd": with a
// header's KDNOpenFileData, or none, it starts at the selected node and runs
// as a command; with a dialog's KDNCmdCreationArgs it takes the record's
// node, context and options, and runs as the record says) or by code with
// its programmatic constructor. It is the progress task of its own download.

#include "CATUnicodeString.h"
#include "KDNILoadCtx.h"
#include "KDNIRepNode.h"
#include "KDNLoadStructureCmd.h"

class CATString;

class KDNLoadAllStructureCmd : public KDNLoadStructureCmd {
  CATDeclareClass;

 public:
  // Made by name: the header's argument (its first byte the load-with-links
  // flag; may be null), the name, run as a command, the load context (null:
  // a new one). Starts at the node selected in the current PDM window.
  explicit KDNLoadAllStructureCmd(void* pLoadWithLinks = nullptr, const char* iName = "KDNLoadAllStructureCmd",
                                  unsigned char bRunAsCommand = TRUE, KDNILoadCtx_var iLoadCtx = KDNILoadCtx_var());
  // Made by code: the start node, run as a command, whether the load leaves
  // the current PDM window alone, the name, the load-with-links argument,
  // the load context and the two exchange-folder rename flags.
  KDNLoadAllStructureCmd(const KDNIRepNode_var& iStartNode, const unsigned char& bRunAsCommand,
                         const unsigned char& bNoPdmWindow, const char* iName, void* pLoadWithLinks,
                         KDNILoadCtx_var iLoadCtx, unsigned char bSkipExMapRenameAtDownload,
                         unsigned char bSkipExMapRenameAtLoad);
  ~KDNLoadAllStructureCmd() override;

  HRESULT GetCatalogName(CATString* pCatalogName) override;
  HRESULT GetIcon(CATString* pIconName) override;

 protected:
  // Every part is loaded.
  HRESULT FilterPartsForLoad(KDNIRepNode_var& spIRepNodeOnRoot) override;
};

#endif
