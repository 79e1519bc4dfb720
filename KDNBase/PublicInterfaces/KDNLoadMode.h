#ifndef KDNLoadMode_h
#define KDNLoadMode_h
// How a CATIA file of the PDM server is opened: alone, with its related files
// in one configuration (as saved, current or released), as a drawing with
// the files it shows, with its related drawing, or as a catalog. The load
// registry keeps the mode of each load.

enum KDNLoadMode : int {
  LOADMODE_INVALID = 0,
  OPEN_FILE = 1,
  OPEN_WITH_RELATED_ASSAVED = 2,
  OPEN_WITH_RELATED_CURRENT = 3,
  OPEN_WITH_RELATED_RELEASED = 4,
  OPEN_DRAWING_WITH_RELATED_ASSAVED = 5,
  OPEN_DRAWING_WITH_RELATED_CURRENT = 6,
  OPEN_DRAWING_WITH_RELATED_RELEASED = 7,
  OPEN_WITH_RELATED_DRAWING = 8,
  OPEN_CATALOG = 9,
  OPEN_CATALOG_FOR_EDIT = 10
};

#endif
