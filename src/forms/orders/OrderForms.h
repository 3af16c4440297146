// The entry of the order-processing forms into the program: the factories of their templates.
#pragma once

namespace OrderForms {

// Registers the Products, Order Details and Orders Received templates' factories; before start-up.
void RegisterFactories();

} // namespace OrderForms
