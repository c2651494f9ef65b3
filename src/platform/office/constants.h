// Office's enumerations that the add-in interfaces and command bars use,
// with the values Office gives them.
#pragma once

#include <cstdint>

namespace corvane::office {

// How an add-in is being connected (OnConnection's ConnectMode).
enum ext_ConnectMode : int32_t {
  ext_cm_AfterStartup = 0,
  ext_cm_Startup = 1,
  ext_cm_External = 2,
  ext_cm_CommandLine = 3,
};

// Why an add-in is being disconnected (OnDisconnection's RemoveMode).
enum ext_DisconnectMode : int32_t {
  ext_dm_HostShutdown = 0,
  ext_dm_UserClosed = 1,
};

// CommandBarControls.Add's Type; only buttons and pop-ups are made here.
enum MsoControlType : int32_t {
  msoControlCustom = 0,
  msoControlButton = 1,
  msoControlEdit = 2,
  msoControlDropdown = 3,
  msoControlComboBox = 4,
  msoControlPopup = 10,
};

// CommandBars.Add's Position.
enum MsoBarPosition : int32_t {
  msoBarLeft = 0,
  msoBarTop = 1,
  msoBarRight = 2,
  msoBarBottom = 3,
  msoBarFloating = 4,
  msoBarPopup = 5,
  msoBarMenuBar = 6,
};

// CommandBarButton.Style.
enum MsoButtonStyle : int32_t {
  msoButtonAutomatic = 0,
  msoButtonIcon = 1,
  msoButtonCaption = 2,
  msoButtonIconAndCaption = 3,
};

// CommandBar.Type.
enum MsoBarType : int32_t {
  msoBarTypeNormal = 0,
  msoBarTypeMenuBar = 1,
  msoBarTypePopup = 2,
};

// The Id of a control the add-in makes itself (Controls.Add without an Id).
inline constexpr int32_t kCustomControlId = 1;
// Built-in control ids of the menus every window starts with.
inline constexpr int32_t kHelpMenuId = 30010;

}  // namespace corvane::office
