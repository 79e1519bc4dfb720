#ifndef ExpandMode_h
#define ExpandMode_h
// How a CAD structure is expanded: as saved, with the current or with the
// released versions, or in the session's default mode. Texts in the session
// settings: "AsSaved", "Current", "Released".

enum ExpandMode : int {
  ExpandModeAsSaved = 0,
  ExpandModeCurrent = 1,
  ExpandModeReleased = 2,
  ExpandModeSessionDefault = 3
};

#endif
