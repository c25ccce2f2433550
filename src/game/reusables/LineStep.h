#pragma once
// One row of a scene's table of lines by step, as the scene's own table reads:
//
//     // in the class:   static const LineStep<Tamsel_sc1> kLines[4];
//     // in the .cpp:
//     const LineStep<Tamsel_sc1> Tamsel_sc1::kLines[4] = {
//         // bubble  line     mouth                what comes next             wait
//         {1,        nullptr, nullptr,             &Tamsel_sc1::enableDrag,    3000},
//         {2,        "j2",    "mcVessa/cap/gura",  &Tamsel_sc1::showStepTwo},
//         ...
//     };
//     sayStep(kLines[_iteratie], mcBula, sc_);
//
// A row without a line keeps the bubble up for waitMs and then hides it. Controller::sayStep
// runs a row.
namespace reusables {

template <class T>
struct LineStep {
    int bubbleFrame = 1;           // frame of mcBula that holds the row's words
    const char* line = nullptr;    // linkage name of the voiced line; nullptr: no voice
    const char* mouth = nullptr;   // path of the speaking mouth below the scene clip
    void (T::*next)() = nullptr;   // runs when the bubble has gone again
    double waitMs = 0;             // how long a row without a line stays up
};

}  // namespace reusables
