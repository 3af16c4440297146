// Child window ids of the table forms (grids and navigation bars) and the help contexts of their
// Gen.Help buttons. The numbers are the system's.
#pragma once

#include "platform/ui/WinTypes.h"

// Suppliers.
inline constexpr UINT IDC_SUPPLIERS_NAVBAR = 32782;
inline constexpr UINT IDC_SUPPLIERS_GRID = 32783;
// Customers.
inline constexpr UINT IDC_CUSTOMERS_NAVBAR = 32790;
inline constexpr UINT IDC_CUSTOMERS_GRID = 32791;
// Categories.
inline constexpr UINT IDC_CATEGORIES_NAVBAR = 32807;
inline constexpr UINT IDC_CATEGORIES_GRID = 32808;
// Shippers.
inline constexpr UINT IDC_SHIPPERS_NAVBAR = 32810;
inline constexpr UINT IDC_SHIPPERS_GRID = 32811;
// Employees.
inline constexpr UINT IDC_EMPLOYEES_GRID = 32813;
inline constexpr UINT IDC_EMPLOYEES_NAVBAR = 32814;

// Order Details.
inline constexpr UINT IDC_ORDER_DETAILS_GRID = 32815;
inline constexpr UINT IDC_ORDER_DETAILS_NAVBAR = 32816;
inline constexpr UINT IDC_ORDER_DETAILS_PRODUCTS_GRID = 32817;
inline constexpr UINT IDC_ORDER_DETAILS_ONE_RECORD_GRID = 32818;
inline constexpr UINT IDC_ORDER_DETAILS_ORDERS_GRID = 32830;
// Products.
inline constexpr UINT IDC_PRODUCTS_SUPPLIERS_GRID = 32786;
inline constexpr UINT IDC_PRODUCTS_ONE_RECORD_GRID = 32787;
inline constexpr UINT IDC_PRODUCTS_NAVBAR = 32819;
inline constexpr UINT IDC_PRODUCTS_GRID = 32820;
inline constexpr UINT IDC_PRODUCTS_CATEGORIES_GRID = 32823;
// Orders Received.
inline constexpr UINT IDC_ORDERS_CUSTOMERS_GRID = 32792;
inline constexpr UINT IDC_ORDERS_NAVBAR = 32824;
inline constexpr UINT IDC_ORDERS_GRID = 32825;
inline constexpr UINT IDC_ORDERS_ONE_RECORD_GRID = 32826;
inline constexpr UINT IDC_ORDERS_EMPLOYEES_GRID = 32827;
inline constexpr UINT IDC_ORDERS_SHIPPERS_GRID = 32828;

// Help contexts of the forms.
inline constexpr int IDH_CUSTOMERS_FORM = 98418;
inline constexpr int IDH_SUPPLIERS_FORM = 98419;
inline constexpr int IDH_CATEGORIES_FORM = 98420;
inline constexpr int IDH_SHIPPERS_FORM = 98421;
inline constexpr int IDH_EMPLOYEES_FORM = 98422;
inline constexpr int IDH_PRODUCTS_FORM = 98423;
inline constexpr int IDH_ORDER_DETAILS_FORM = 98424;
inline constexpr int IDH_ORDERS_FORM = 98425;
