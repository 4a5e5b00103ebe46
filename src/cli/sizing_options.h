// The options of tramvel-cli --predlozi (proposed dimensions) as plain data.
#pragma once

#include <optional>

#include "sizing/sizing.h"

namespace tramvel {

struct TSizingCliOptions {
    bool Propose = false;                // --predlozi
    std::optional<TSizingOrder> Order;   // --redoslijed dubina | cijena
    std::optional<double> ConcretePrice; // --cijena-betona EUR/m3
    std::optional<double> SteelPrice;    // --cijena-armature EUR/kg
    std::optional<double> FormworkPrice; // --cijena-oplate EUR/m2
    bool VaryClass = false;              // --mijenjaj-razred

    // Whether any option of the search was given (--predlozi or one that goes with it).
    bool AnyGiven() const {
        return Propose || Order || ConcretePrice || SteelPrice || FormworkPrice || VaryClass;
    }
    // The options of the search: the defaults where an option was not given.
    TSizingOptions SearchOptions() const;
};

} // namespace tramvel
