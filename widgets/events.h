// What controls report to their container through Notify (slot 13).
#pragma once

namespace widgets {

constexpr int kEventChanged = 1;   // value: the control's new value (slider position, check state)
constexpr int kEventRadio = 2;     // value: the radio group; the container clears the group's others
constexpr int kEventClosed = 3;    // a tool window was closed with its close button
constexpr int kEventEntered = 4;   // Enter was pressed in a text field; 1 from the container takes it
constexpr int kEventNumber = 5;    // a number field took a number; value: the number
constexpr int kEventDone = 6;      // a drag that changed the control's value ended: the value stands

}  // namespace widgets
