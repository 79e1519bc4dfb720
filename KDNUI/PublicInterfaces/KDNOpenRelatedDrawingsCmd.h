#ifndef KDNOpenRelatedDrawingsCmd_h
#define KDNOpenRelatedDrawingsCmd_h
// The open-related-drawings command: the drawings that PDM relates to the
// CATProduct or CATPart file of the product selected in a CATIA window are
// downloaded and opened by an open command of their own
// (KDNOpenCmd::DownloadRelatedDrawing), which ends itself when it is done.
// A product not loaded from PDM is answered with the information that it was
// not; a drawing, an archive or a file that is no CATIA file is left alone.
// The drawings come with their linked documents only outside BOM mode, when
// the schema's setting "ReleatedDrawingLoadWithLinks" is exactly "true" and
// the user's option "UseShowLoadWithLink" (true when absent) asks for them.
//
// Made by class name ("KDNOpenRelatedDrawingsCmd") from the model
// workbench's toolbar (argument: a byte 1, the active product stands for the
// selection) and from the product's context menu (no argument). Runs as a
// command and ends itself on every exit. Main thread only.

#include "KDNCmd.h"

class KDNOpenRelatedDrawingsCmd : public KDNCmd {
 public:
  KDNOpenRelatedDrawingsCmd();
  ~KDNOpenRelatedDrawingsCmd() override;
  KDNOpenRelatedDrawingsCmd(const KDNOpenRelatedDrawingsCmd&) = delete;
  KDNOpenRelatedDrawingsCmd& operator=(const KDNOpenRelatedDrawingsCmd&) = delete;

  void SetUseActiveNode(unsigned char bUseActiveNode) { m_bUseActiveNode = bUseActiveNode; }

  HRESULT Execute() override;

  // Whether the drawings are opened with their links: outside BOM mode, the
  // setting exactly "true" and the user's option on.
  static HRESULT LoadDrawingsWithLinks(unsigned char* pbLoadWithLinks);

 private:
  unsigned char m_bUseActiveNode;
};

#endif
